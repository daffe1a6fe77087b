/*
 * Draws the developer's ImGui windows and, apart from ImGui, debug lines into the 3D picture.
 * Register gives the host one callback per window, and each callback reads the framework root, the
 * run statistics or the toggles afresh when it is called. The 3D view window only sets flags,
 * which DrawWorldLines reads later: it fixes the eye position, gathers lines from navigation and
 * physics, filters them through AddWorldLine and hands the result to the pass in one draw. The
 * member lists are working buffers refilled on use; only the nav mesh's lines are kept from one
 * frame to the next. The frame window also acts on the game, through the base service's pause and
 * speed.
 */
#include "app/DebugWindows.h"

#include "app/FrameStatistics.h"
#include "app/ImGuiHost.h"
#include "app/RunStatistics.h"
#include "engine/app/Application.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/base/BaseService.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityLogic.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/procedure/ProcedureBase.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManager.h"
#include "game/enemies/MonsterBase.h"
#include "game/entities/TargetableObject.h"
#include "game/entities/TargetableObjectData.h"
#include "game/entry/Enums.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <fmt/format.h>
#include <imgui.h>
#include <memory>
#include <typeinfo>

namespace App
{
namespace
{
// ImGui text without a format string's parsing or a heap string.
void Line(const char* format, auto... args)
{
    // One byte is held back for the terminator: format_to_n writes at most 255 characters and
    // returns the position after the last one written, so `*end` stays inside the buffer and
    // longer text is cut.
    char buffer[256];
    // The format arrives as a parameter, so fmt can not check it while compiling; fmt::runtime
    // says so, and a placeholder that does not fit its argument throws when the line is drawn.
    const auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, fmt::runtime(format), args...).out;
    *end = '\0';
    ImGui::TextUnformatted(buffer, end);
}
} // namespace

DebugWindows::DebugWindows(Engine::Application& app, Framework::FrameworkRoot& root,
                           const RunStatistics& statistics)
    : m_App(app), m_Root(root), m_Statistics(statistics)
{
}

// Demangles the name, then drops everything up to the last "::". For "Quorvane::ProcedureMenu" the
// colons are found at 8, so 10 characters go and "ProcedureMenu" is left.
std::string DebugWindows::ShortTypeName(const char* mangled)
{
    int status = 0;
    // With no buffer passed in, __cxa_demangle allocates the result with malloc, so it has to be
    // released with std::free and not with delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // A name that can not be demangled is used as it came, and still goes through the cut below.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Template names stay whole, since the last "::" may lie inside the argument list:
    // A::Box<B::Item> would be cut to "Item>".
    if (const std::size_t colon = name.rfind("::");
        colon != std::string::npos && name.find('<') == std::string::npos)
    {
        name.erase(0, colon + 2);
    }
    return name;
}

// Lays out three equal columns with margins and gaps of 10, hence the 40 taken off the width: at
// 1280 a column is about 413 wide, and from 1300 on it stays at 420. The callbacks capture `this`,
// so the host must not call them once this object is gone.
void DebugWindows::Register(ImGuiHost& host, int width, int height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float column = std::min(420.0f, (w - 40.0f) / 3.0f);
    host.AddWindow("Procedure and data nodes", [this] { DrawProcedures(); },
                   {10.0f, 10.0f, column, h * 0.32f});
    host.AddWindow("Frame time, allocations and speed", [this] { DrawFrames(); },
                   {10.0f, h * 0.32f + 20.0f, column, 0.0f});
    host.AddWindow("Entities", [this] { DrawEntities(); }, {column + 20.0f, 10.0f, column, h * 0.62f});
    host.AddWindow("Forms", [this] { DrawForms(); }, {2.0f * column + 30.0f, 10.0f, column, h * 0.3f});
    // Each window starts 10 below the one above it. At a height of 720 the forms end at 226, this
    // window runs from 236 to about 466, and the 3D view starts at about 476.
    host.AddWindow("Events and pools", [this] { DrawEvents(); },
                   {2.0f * column + 30.0f, h * 0.3f + 20.0f, column, h * 0.32f});
    host.AddWindow("3D view", [this] { DrawWorldToggles(); },
                   {2.0f * column + 30.0f, h * 0.62f + 30.0f, column, 0.0f});
}

void DebugWindows::DrawProcedures()
{
    Framework::ProcedureManager& procedures = m_Root.Procedure();
    if (const Framework::ProcedureBase* current = procedures.CurrentProcedure())
    {
        // typeid is applied to the object and not to the pointer, which is what gives the derived
        // procedure's name.
        Line("Procedure: {0} ({1:.1f} s)", ShortTypeName(typeid(*current).name()),
             procedures.CurrentProcedureTime());
    }
    else
    {
        ImGui::TextUnformatted("Procedure: none");
    }
    ImGui::Separator();
    Line("Data nodes ({0})", m_Root.DataNode().Count());
    // ImGui wants EndTable only when BeginTable returned true, so the call sits inside the branch.
    if (ImGui::BeginTable("nodes", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV))
    {
        m_Root.DataNode().ForEachNode(
            [](std::string_view key, const std::string& value)
            {
                ImGui::TableNextRow();
                ImGui::TableSetColumnIndex(0);
                // A string_view need not end in a zero, so both ends of the key are passed.
                ImGui::TextUnformatted(key.data(), key.data() + key.size());
                ImGui::TableSetColumnIndex(1);
                ImGui::TextUnformatted(value.c_str());
            });
        ImGui::EndTable();
    }
}

void DebugWindows::DrawEntities()
{
    // The list holds plain pointers, so it is emptied and filled again on each draw and nothing is
    // read from an earlier frame.
    m_EntityGroups.clear();
    m_Root.Entity().GetAllEntityGroups(m_EntityGroups);
    Line("{0} shown, {1} loading", m_Root.Entity().EntityCount(), m_Root.Entity().LoadingEntityCount());
    for (Framework::EntityGroup* group : m_EntityGroups)
    {
        char header[96];
        // ImGui takes the header's identity only from the part after "###", here the group's name.
        // The counts in the visible text can then change without the header losing its open or
        // closed state.
        const auto end = fmt::format_to_n(header, sizeof(header) - 1, "{0} ({1} shown, {2} pooled)###{0}",
                                          group->Name(), group->EntityCount(), group->InstanceCount())
                             .out;
        *end = '\0';
        // ImGui consults the default only while it has no stored state for this header; once the
        // user has clicked it, that choice holds whatever the entity count is.
        if (!ImGui::CollapsingHeader(header, group->EntityCount() > 0 ? ImGuiTreeNodeFlags_DefaultOpen : 0))
        {
            continue;
        }
        m_Entities.clear();
        group->GetAllEntities(m_Entities);
        for (const Framework::Entity* entity : m_Entities)
        {
            const Framework::EntityLogic* logic = entity->Logic();
            // The same cut as in ShortTypeName, but on a view, so that no string is made for each
            // entity.
            std::string_view type = entity->EntityLogicType().Name;
            if (const std::size_t colon = type.rfind("::"); colon != std::string_view::npos)
            {
                type.remove_prefix(colon + 2);
            }
            // The rows grow with what the logic turns out to be: id and type for anything without
            // targetable data, health and camp added for a targetable object, battle state and
            // target added for a monster. A null logic is fine here, as dynamic_cast turns it into
            // a null target and the short row is drawn.
            const auto* target = dynamic_cast<const Quorvane::TargetableObject*>(logic);
            const Quorvane::TargetableObjectData* data = target ? target->GetTargetableObjectData() : nullptr;
            if (data == nullptr)
            {
                Line("#{0} {1}", entity->Id(), type);
                continue;
            }
            const auto* monster = dynamic_cast<const Quorvane::MonsterBase*>(logic);
            if (monster == nullptr)
            {
                Line("#{0} {1}  HP {2}/{3}  {4}", entity->Id(), type, data->HP(), data->MaxHP(),
                     Quorvane::Name(data->Camp()));
                continue;
            }
            const Quorvane::TargetableObject* aim = monster->PlayerEntity();
            // Death is asked first, so a dead monster reads "dead" even if it still reports a
            // battle state.
            Line("#{0} {1}  HP {2}/{3}  {4}  {5}{6}{7}", entity->Id(), type, data->HP(), data->MaxHP(),
                 Quorvane::Name(data->Camp()),
                 monster->IsDead()            ? "dead"
                 : monster->IsInBattleState() ? "fighting"
                                              : "roaming",
                 aim ? " -> #" : "",
                 aim && aim->GetTargetableObjectData() ? aim->GetTargetableObjectData()->Id() : 0);
        }
    }
}

void DebugWindows::DrawForms()
{
    m_UIGroups.clear();
    m_Root.UI().GetAllUIGroups(m_UIGroups);
    for (const Framework::UIGroup* group : m_UIGroups)
    {
        Line("{0} (depth {1}{2})", group->Name(), group->Depth(), group->Pause() ? ", paused" : "");
        // The indent lasts until it is undone, so each pass must reach Unindent below, or the
        // following groups would shift further right.
        ImGui::Indent();
        for (const Framework::UIForm* form : group->UIForms())
        {
            const std::string& asset = form->UIFormAssetName();
            const std::size_t slash = asset.rfind('/');
            // Only the part after the last slash is shown, and a name without a slash is shown
            // whole.
            Line("#{0} {1}{2}{3}", form->SerialId(),
                 slash == std::string::npos ? asset : asset.substr(slash + 1),
                 form->IsPaused() ? ", paused" : "", form->IsCovered() ? ", covered" : "");
        }
        if (group->UIFormCount() == 0)
        {
            ImGui::TextDisabled("none open");
        }
        ImGui::Unindent();
    }
}

void DebugWindows::DrawEvents()
{
    Line("Queued events: {0}", m_Root.Event().QueuedCount());
    ImGui::Separator();
    if (ImGui::BeginTable("pools", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV))
    {
        // The columns have to be declared before TableHeadersRow, which draws the header from
        // these names.
        ImGui::TableSetupColumn("Pooled type");
        ImGui::TableSetupColumn("in use");
        ImGui::TableSetupColumn("idle");
        ImGui::TableHeadersRow();
        for (const Framework::ReferencePoolInfo& info : Framework::ReferencePool::GetAllInfos())
        {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            // The temporary string lives until the end of the full call, long enough for ImGui to
            // read its characters.
            ImGui::TextUnformatted(ShortTypeName(info.TypeName.c_str()).c_str());
            ImGui::TableSetColumnIndex(1);
            Line("{0}", info.UsingReferenceCount);
            ImGui::TableSetColumnIndex(2);
            Line("{0}", info.UnusedReferenceCount);
        }
        ImGui::EndTable();
    }
}

// Both graphs go through the one m_Graph buffer, one after the other. Only the first `count`
// entries belong to this call; those after them may be left from the other graph.
void DebugWindows::DrawGraph(const char* id, const char* unit, const FrameStatistics& values, float width)
{
    const std::size_t count = values.CopyRecent(m_Graph);
    float sum = 0.0f;
    float worst = 0.0f;
    for (std::size_t i = 0; i < count; ++i)
    {
        sum += m_Graph[i];
        worst = std::max(worst, m_Graph[i]);
    }
    // Before the first frame there is nothing to divide by, so average and worst are both shown as
    // 0.
    const float average = count > 0 ? sum / static_cast<float>(count) : 0.0f;
    char overlay[64];
    const auto end = fmt::format_to_n(overlay, sizeof(overlay) - 1, "{0:.2f}{1} avg, {2:.0f}{1} worst",
                                      average, unit, worst)
                         .out;
    *end = '\0';
    // The scale starts at 0 and leaves a quarter of headroom above the worst value: a worst of 20
    // gives a top of 25. The floor of 1 keeps the range from collapsing when the values are tiny
    // or absent, so a worst of 0.4 gives 1 and not 0.5.
    ImGui::PlotLines(id, m_Graph.data(), static_cast<int>(count), 0, overlay, 0.0f,
                     std::max(1.0f, worst * 1.25f), ImVec2(width, 80.0f));
}

void DebugWindows::DrawFrames()
{
    // Two graphs share the row with one gap between them: 400 wide with a spacing of 8 gives 196
    // each.
    const float half = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
    // The group makes the heading and its graph one item, so that SameLine sets the second pair
    // beside the whole first pair and not just beside the graph.
    ImGui::BeginGroup();
    ImGui::TextUnformatted("Frame time (ms)");
    // ImGui does not show a label's text from "##" on; it serves only to tell the two graphs
    // apart.
    DrawGraph("##frames", " ms", m_Statistics.Frame(), half);
    ImGui::EndGroup();
    ImGui::SameLine();
    ImGui::BeginGroup();
    ImGui::TextUnformatted("Allocations per frame");
    if (m_Statistics.CountsAllocations())
        DrawGraph("##allocations", "", m_Statistics.Allocations(), half);
    else
        ImGui::TextDisabled("not counted in this build");
    ImGui::EndGroup();

    // The figures --stats-json writes at the end, over the latest frames only.
    const RunStatistics::Figures live = m_Statistics.Recent(FrameHistory);
    Line("Simulation {0:.2f} ms median, {1:.2f} ms p95", live.SimulationMsMedian, live.SimulationMsP95);
    if (live.RenderCpuMsMedian)
        Line("Render CPU {0:.2f} ms median", *live.RenderCpuMsMedian);
    else
        ImGui::TextDisabled("Render CPU: no frame drawn");
    // Without an allocation figure the line is left out, while the render figure above is replaced
    // by a text.
    if (live.AllocationsPerFrame)
        Line("Allocations {0:.0f} per frame (median)", *live.AllocationsPerFrame);
    Line("Resident memory {0:.1f} MB now, {1:.1f} MB at most", live.CurrentRssMb, live.MaxRssMb);
    // Early in a run fewer frames exist than the history holds: after 100 frames this says 100,
    // after 5000 it says 240. The type is spelled out because std::min needs both arguments to
    // have the same one.
    Line("Over the last {0} frames; frame {1}, game time {2:.1f} s",
         std::min<std::int64_t>(FrameHistory, m_Statistics.Frame().Frames()), m_App.Time().FrameCount(),
         m_App.Time().GameTime());

    Framework::BaseService& base = m_Root.Base();
    // The checkbox works on a copy read from the service each frame, so a pause made elsewhere
    // shows here too. It returns true only on the frame the user changes it.
    bool paused = base.IsGamePaused();
    if (ImGui::Checkbox("Pause", &paused))
    {
        if (paused)
            base.PauseGame();
        else
            base.ResumeGame();
    }
    // Read after the checkbox has acted, so the slider starts from the speed the service reports
    // after a pause or resume in this same frame.
    float speed = base.GameSpeed();
    if (ImGui::SliderFloat("Game speed", &speed, 0.0f, 4.0f, "%.2f"))
    {
        base.SetGameSpeed(speed);
    }
    if (ImGui::Button("Normal speed"))
    {
        base.ResetNormalGameSpeed();
    }
}

void DebugWindows::DrawWorldToggles()
{
    // ToggleNavMesh flips this same flag, so the key and the checkbox agree.
    ImGui::Checkbox("Nav mesh", &m_DrawNavMesh);
    ImGui::Checkbox("Colliders and trigger volumes", &m_DrawColliders);
    ImGui::Checkbox("Agent paths", &m_DrawAgentPaths);
    ImGui::TextDisabled("Hidden parts show faintly.");
}

// Rebuilds the vertex list from the chosen sources on each call. Without a main camera or with an
// empty picture it returns before touching anything, which also keeps the aspect ratio below from
// dividing by zero.
void DebugWindows::DrawWorldLines(Render::DebugLinePass& pass, unsigned framebuffer, int width, int height)
{
    const Engine::Camera* camera = Engine::Camera::Main(m_App);
    if (camera == nullptr || width <= 0 || height <= 0)
    {
        return;
    }
    // Has to be set before the first AddWorldLine, which measures its distances from it.
    m_Eye = camera->GetTransform().Position();
    m_LineVertices.clear();

    Engine::Scene* scene = m_App.ActiveScene();
    auto* navigation = m_App.GetSubsystem<Engine::NavigationSystem>();
    if (m_DrawNavMesh && scene != nullptr && navigation != nullptr)
    {
        const std::shared_ptr<Engine::NavMesh> mesh = navigation->GetNavMesh(*scene);
        // The lines are collected again only when the mesh pointer differs from the last one.
        // m_NavLinesOf is compared and never followed, so it does not keep the mesh alive. When
        // the scene has no mesh the list is emptied once and null is remembered.
        if (mesh.get() != m_NavLinesOf)
        {
            m_NavLines.clear();
            if (mesh)
            {
                mesh->CollectDebugLines(m_NavLines);
            }
            m_NavLinesOf = mesh.get();
        }
        // The kept list holds the whole mesh; the distance test runs again on each call because
        // the eye moves.
        for (const Engine::NavDebugLine& line : m_NavLines)
        {
            AddWorldLine(line.From, line.To, line.Colour);
        }
    }
    if (m_DrawAgentPaths && navigation != nullptr)
    {
        // Paths are gathered anew on each call, unlike the mesh's lines, and need no active scene
        // here.
        m_PathLines.clear();
        navigation->CollectAgentPathLines(m_PathLines);
        for (const Engine::NavDebugLine& line : m_PathLines)
        {
            AddWorldLine(line.From, line.To, line.Colour);
        }
    }
    auto* physics = m_App.GetSubsystem<Engine::PhysicsSystem>();
    if (m_DrawColliders && physics != nullptr)
    {
        if (Engine::PhysicsWorld* world = physics->ActiveWorld())
        {
            // Emptied first, so that the colliders of the last call are not drawn again.
            m_ColliderLines.clear();
            world->AppendDebugLines(m_ColliderLines);
            for (const Engine::DebugLine& line : m_ColliderLines)
            {
                AddWorldLine(line.From, line.To, line.LineColor);
            }
        }
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // With column vectors the right-hand matrix applies first: world to camera, then camera to
    // clip space.
    pass.Draw(m_LineVertices, camera->ProjectionMatrix(aspect) * camera->ViewMatrix(), m_Eye, framebuffer,
              width, height);
}

// Compares squared lengths to save the roots: 70 gives a limit of 4900. A line is dropped only
// when both ends lie beyond it, so one running from 60 to 80 away is kept, and at its full length.
void DebugWindows::AddWorldLine(const Engine::Vec3& from, const Engine::Vec3& to, const Engine::Color& colour)
{
    const float far2 = DrawDistance * DrawDistance;
    const Engine::Vec3 a = from - m_Eye;
    const Engine::Vec3 b = to - m_Eye;
    if (glm::dot(a, a) > far2 && glm::dot(b, b) > far2)
    {
        return;
    }
    // The source's own alpha is replaced, so lines from all three sources are equally opaque.
    const Engine::Color shown(colour.r, colour.g, colour.b, 0.9f);
    // Each line adds exactly two vertices, which keeps the list in pairs of start and end.
    m_LineVertices.push_back({from, shown});
    m_LineVertices.push_back({to, shown});
}
} // namespace App
