/*
 * Reads animation content for tests and reports what is wrong with it as data instead of failing
 * by itself. A controller is loaded through the engine's library and can then be compared with a
 * table of the names that code expects. Clip events and durations bypass the library and come
 * straight from the JSON files.
 */
#include "tests/engine/content/AnimationContent.h"

#include "engine/animation/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "tests/engine/content/EntityContent.h"

namespace ContentTest
{
std::shared_ptr<const Engine::AnimatorController> AnimationContent::Load(const std::string& assetPath,
                                                                         std::vector<std::string>& problems)
{
    // Must exist before the library starts loading, or its messages would be missed.
    Engine::LogCapture log;
    Engine::AnimationLibrary library(QUORVANE_CONTENT_DIR);
    auto controller = library.LoadController(assetPath);
    for (const Engine::LogLine& line : log.Lines())
    {
        if (line.Level == Engine::LogLevel::Error || line.Level == Engine::LogLevel::Warning)
        {
            // Problems are appended, so one list can collect them over several controllers.
            problems.push_back(line.Text);
        }
    }
    return controller;
}

std::vector<std::string> AnimationContent::Missing(const Engine::AnimatorController& controller,
                                                   const ControllerTable& table)
{
    std::vector<std::string> missing;
    const auto& parameters = controller.Parameters();
    const auto check = [&](const std::string& name, Engine::AnimatorParameterType type, const char* kind)
    {
        const int index = controller.FindParameter(name);
        // A parameter of the right name but the wrong type counts as missing too. The index is
        // tested first because -1 must not be used to look up the type.
        if (index < 0 || parameters[static_cast<std::size_t>(index)].Type != type)
        {
            missing.push_back(std::string(kind) + " '" + name + "'");
        }
    };
    for (const std::string& f : table.Floats)
    {
        check(f, Engine::AnimatorParameterType::Float, "float");
    }
    for (const std::string& t : table.Triggers)
    {
        check(t, Engine::AnimatorParameterType::Trigger, "trigger");
    }
    for (const auto& [layer, states] : table.States)
    {
        for (const std::string& s : states)
        {
            // The layer number is checked before it is used as an index, so a state on a layer the
            // controller lacks is reported like any other missing one. Layers in the table count
            // from 0.
            if (layer >= static_cast<int>(controller.Layers().size()) ||
                controller.Layers()[static_cast<std::size_t>(layer)].FindState(s) < 0)
            {
                missing.push_back("layer " + std::to_string(layer) + " state '" + s + "'");
            }
        }
    }
    return missing;
}

std::vector<WrittenEvent> AnimationContent::Events(const std::string& folder, const std::string& clip)
{
    const nlohmann::json j =
        EntityContent::ReadJson(EntityContent::GameFolder() / "Animations" / folder / (clip + ".clip.json"));
    std::vector<WrittenEvent> events;
    // An unreadable file gives the same empty list as a clip without events; Duration returns -1
    // for it.
    if (j.is_discarded())
    {
        return events;
    }
    for (const nlohmann::json& e : j.value("events", nlohmann::json::array()))
    {
        WrittenEvent w;
        w.Time = e.value("time", 0.0);
        w.Method = e.value("method", "");
        // Counts the keys present, not their values, so an event with "float": 0 passes one
        // argument while one without the key passes none. Both have 0 in Float.
        w.Floats = static_cast<int>(e.contains("float")) + static_cast<int>(e.contains("float2"));
        w.Float = e.value("float", 0.0);
        w.Float2 = e.value("float2", 0.0);
        events.push_back(w);
    }
    return events;
}

double AnimationContent::Duration(const std::string& folder, const std::string& clip)
{
    const nlohmann::json j =
        EntityContent::ReadJson(EntityContent::GameFolder() / "Animations" / folder / (clip + ".clip.json"));
    // A missing duration also gives -1, so a negative result covers both an unreadable file and an
    // absent value.
    return j.is_discarded() ? -1.0 : j.value("duration", -1.0);
}
} // namespace ContentTest
