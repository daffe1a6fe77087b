#include "tools/entitygen/AssetSet.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace Tools::EntityGen
{
namespace
{
std::string Seconds(double t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", t);
    return text;
}

std::string Arguments(const ClipEvent& e)
{
    if (e.FloatCount == 0)
    {
        return "";
    }
    std::string text = Num(e.Float).dump();
    if (e.FloatCount == 2)
    {
        text += ", " + Num(e.Float2).dump();
    }
    return text;
}
} // namespace

void AssetSet::AddFile(std::string path, std::string text)
{
    for (const File& f : m_Files)
    {
        if (f.Path == path)
        {
            // Two builders naming the same file is a slip in the art code, never data.
            throw std::logic_error("entitygen writes " + path + " twice");
        }
    }
    m_Files.push_back(File{std::move(path), std::move(text)});
}

void AssetSet::AddEntity(int row, const SceneNode& root, std::string look)
{
    AddFile("Entities/" + root.Name + ".json", PrettyText(root.ToJson(EntitySceneStyle)));
    m_Entities.push_back(EntityRow{row, root.Name, std::move(look)});
}

void AssetSet::AddProp(const SceneNode& root, std::string look)
{
    AddFile("Entities/Props/" + root.Name + ".json", PrettyText(root.ToJson(EntitySceneStyle)));
    m_Props.push_back(EntityRow{0, root.Name, std::move(look)});
}

std::string AssetSet::AddClip(const std::string& folder, const ClipBuilder& clip, double playbackSpeed)
{
    const std::string path = "Animations/" + folder + "/" + clip.Name() + ".clip.json";
    AddFile(path, PrettyText(clip.Stretched(playbackSpeed).ToJson()));
    m_Clips.push_back(ClipRow{folder, clip});
    return AssetRoot + path;
}

std::string AssetSet::AddController(const std::string& name, const ControllerBuilder& controller)
{
    const std::string path = "Animations/" + name + ".controller.json";
    AddFile(path, PrettyText(controller.ToJson()));
    return AssetRoot + path;
}

void AssetSet::AddNote(std::string title, std::string text)
{
    m_Notes.push_back(Note{std::move(title), std::move(text)});
}

std::string AssetSet::Manifest() const
{
    std::string md =
        "# Entity templates and animations\n\n"
        "Made by `quorvane-entitygen` (tools/entitygen); do not edit the generated files by hand.\n"
        "Templates are `Assets/GameMain/Entities/{name}.json`, controllers and clips are under\n"
        "`Assets/GameMain/Animations/`. Regenerate this file with `quorvane-entitygen --manifest`.\n\n"
        "## Entities\n\n| Row | Template | Look |\n|---|---|---|\n";
    std::vector<EntityRow> rows = m_Entities;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const EntityRow& a, const EntityRow& b) { return a.Row < b.Row; });
    for (const EntityRow& e : rows)
    {
        md += "| " + std::to_string(e.Row) + " | `" + e.Name + "` | " + e.Look + " |\n";
    }
    if (!m_Props.empty())
    {
        md += "\n## Scene props\n\nTemplates the city scene includes, "
              "`Assets/GameMain/Entities/Props/{name}.json`.\n\n"
              "| Template | Look |\n|---|---|\n";
        for (const EntityRow& e : m_Props)
        {
            md += "| `" + e.Name + "` | " + e.Look + " |\n";
        }
    }
    for (const Note& n : m_Notes)
    {
        md += "\n## " + n.Title + "\n\n" + n.Text + "\n";
    }
    md += "\n## Clip events\n\nTimes are seconds as played (monster clips are stored slower by their\n"
          "playback speed, MoveSpeed / 10).\n";
    std::string folder;
    for (const ClipRow& c : m_Clips)
    {
        if (c.Clip.Events().empty())
        {
            continue;
        }
        if (c.Folder != folder)
        {
            folder = c.Folder;
            md += "\n### " + folder + "\n\n| Clip | Time | Event | Arguments |\n|---|---|---|---|\n";
        }
        for (const ClipEvent& e : c.Clip.Events())
        {
            md += "| " + c.Clip.Name() + " | " + Seconds(e.Time) + " | `" + e.Method + "` | " + Arguments(e) +
                  " |\n";
        }
    }
    return md;
}
} // namespace Tools::EntityGen
