#include "app/DebugWindows.h"

#include "app/ImGuiHost.h"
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
    char buffer[256];
    const auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, fmt::runtime(format), args...).out;
    *end = '\0';
    ImGui::TextUnformatted(buffer, end);
}
} // namespace

DebugWindows::DebugWindows(Engine::Application& app, Framework::FrameworkRoot& root)
    : m_App(app), m_Root(root)
{
}

std::string DebugWindows::ShortTypeName(const char* mangled)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (const std::size_t colon = name.rfind("::");
        colon != std::string::npos && name.find('<') == std::string::npos)
    {
        name.erase(0, colon + 2);
    }
    return name;
}

void DebugWindows::Register(ImGuiHost& host, int width, int height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float column = std::min(420.0f, (w - 40.0f) / 3.0f);
    host.AddWindow("Procedure and data nodes", [this] { DrawProcedures(); },
                   {10.0f, 10.0f, column, h * 0.32f});
    host.AddWindow("Frame time and speed", [this] { DrawFrames(); },
                   {10.0f, h * 0.32f + 20.0f, column, 0.0f});
    host.AddWindow("Entities", [this] { DrawEntities(); }, {column + 20.0f, 10.0f, column, h * 0.62f});
    host.AddWindow("Forms", [this] { DrawForms(); }, {2.0f * column + 30.0f, 10.0f, column, h * 0.3f});
    host.AddWindow("Events and pools", [this] { DrawEvents(); },
                   {2.0f * column + 30.0f, h * 0.3f + 20.0f, column, h * 0.32f});
    host.AddWindow("3D view", [this] { DrawWorldToggles(); },
                   {2.0f * column + 30.0f, h * 0.62f + 30.0f, column, 0.0f});
}

void DebugWindows::AddFrame(float milliseconds)
{
    m_FrameMs[static_cast<std::size_t>(m_FrameNext)] = milliseconds;
    m_FrameNext = (m_FrameNext + 1) % FrameHistory;
    m_FrameCount = std::min(m_FrameCount + 1, FrameHistory);
}

void DebugWindows::DrawProcedures()
{
    Framework::ProcedureManager& procedures = m_Root.Procedure();
    if (const Framework::ProcedureBase* current = procedures.CurrentProcedure())
    {
        Line("Procedure: {0} ({1:.1f} s)", ShortTypeName(typeid(*current).name()),
             procedures.CurrentProcedureTime());
    }
    else
    {
        ImGui::TextUnformatted("Procedure: none");
    }
    ImGui::Separator();
    Line("Data nodes ({0})", m_Root.DataNode().Count());
    if (ImGui::BeginTable("nodes", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV))
    {
        m_Root.DataNode().ForEachNode(
            [](std::string_view key, const std::string& value)
            {
                ImGui::TableNextRow();
                ImGui::TableSetColumnIndex(0);
                ImGui::TextUnformatted(key.data(), key.data() + key.size());
                ImGui::TableSetColumnIndex(1);
                ImGui::TextUnformatted(value.c_str());
            });
        ImGui::EndTable();
    }
}

void DebugWindows::DrawEntities()
{
    m_EntityGroups.clear();
    m_Root.Entity().GetAllEntityGroups(m_EntityGroups);
    Line("{0} shown, {1} loading", m_Root.Entity().EntityCount(), m_Root.Entity().LoadingEntityCount());
    for (Framework::EntityGroup* group : m_EntityGroups)
    {
        char header[96];
        const auto end = fmt::format_to_n(header, sizeof(header) - 1, "{0} ({1} shown, {2} pooled)###{0}",
                                          group->Name(), group->EntityCount(), group->InstanceCount())
                             .out;
        *end = '\0';
        if (!ImGui::CollapsingHeader(header, group->EntityCount() > 0 ? ImGuiTreeNodeFlags_DefaultOpen : 0))
        {
            continue;
        }
        m_Entities.clear();
        group->GetAllEntities(m_Entities);
        for (const Framework::Entity* entity : m_Entities)
        {
            const Framework::EntityLogic* logic = entity->Logic();
            std::string_view type = entity->EntityLogicType().Name;
            if (const std::size_t colon = type.rfind("::"); colon != std::string_view::npos)
            {
                type.remove_prefix(colon + 2);
            }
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
        ImGui::Indent();
        for (const Framework::UIForm* form : group->UIForms())
        {
            const std::string& asset = form->UIFormAssetName();
            const std::size_t slash = asset.rfind('/');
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
        ImGui::TableSetupColumn("Pooled type");
        ImGui::TableSetupColumn("in use");
        ImGui::TableSetupColumn("idle");
        ImGui::TableHeadersRow();
        for (const Framework::ReferencePoolInfo& info : Framework::ReferencePool::GetAllInfos())
        {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::TextUnformatted(ShortTypeName(info.TypeName.c_str()).c_str());
            ImGui::TableSetColumnIndex(1);
            Line("{0}", info.UsingReferenceCount);
            ImGui::TableSetColumnIndex(2);
            Line("{0}", info.UnusedReferenceCount);
        }
        ImGui::EndTable();
    }
}

void DebugWindows::DrawFrames()
{
    float sum = 0.0f;
    float worst = 0.0f;
    for (int i = 0; i < m_FrameCount; ++i)
    {
        sum += m_FrameMs[static_cast<std::size_t>(i)];
        worst = std::max(worst, m_FrameMs[static_cast<std::size_t>(i)]);
    }
    const float average = m_FrameCount > 0 ? sum / static_cast<float>(m_FrameCount) : 0.0f;
    char overlay[64];
    const auto end =
        fmt::format_to_n(overlay, sizeof(overlay) - 1, "{0:.2f} ms average, {1:.2f} worst", average, worst)
            .out;
    *end = '\0';
    const int offset = m_FrameCount < FrameHistory ? 0 : m_FrameNext;
    ImGui::PlotLines("##frames", m_FrameMs.data(), m_FrameCount, offset, overlay, 0.0f,
                     std::max(1.0f, worst * 1.25f), ImVec2(ImGui::GetContentRegionAvail().x, 80.0f));
    Line("Frame {0}, game time {1:.1f} s", m_App.Time().FrameCount(), m_App.Time().GameTime());

    Framework::BaseService& base = m_Root.Base();
    bool paused = base.IsGamePaused();
    if (ImGui::Checkbox("Pause", &paused))
    {
        if (paused)
            base.PauseGame();
        else
            base.ResumeGame();
    }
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
    ImGui::Checkbox("Nav mesh", &m_DrawNavMesh);
    ImGui::Checkbox("Colliders and trigger volumes", &m_DrawColliders);
    ImGui::Checkbox("Agent paths", &m_DrawAgentPaths);
    if (m_DrawNavMesh || m_DrawColliders || m_DrawAgentPaths)
    {
        DrawWorldLines();
    }
}

void DebugWindows::DrawWorldLines()
{
    const Engine::Camera* camera = Engine::Camera::Main(m_App);
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    if (camera == nullptr || viewport->Size.x <= 0.0f || viewport->Size.y <= 0.0f)
    {
        return;
    }
    m_Width = viewport->Size.x;
    m_Height = viewport->Size.y;
    m_View = camera->ViewMatrix();
    m_Projection = camera->ProjectionMatrix(m_Width / m_Height);
    m_Eye = camera->GetTransform().Position();
    m_Near = camera->NearClip;

    Engine::Scene* scene = m_App.ActiveScene();
    auto* navigation = m_App.GetSubsystem<Engine::NavigationSystem>();
    if (m_DrawNavMesh && scene != nullptr && navigation != nullptr)
    {
        const std::shared_ptr<Engine::NavMesh> mesh = navigation->GetNavMesh(*scene);
        if (mesh.get() != m_NavLinesOf)
        {
            m_NavLines.clear();
            if (mesh)
            {
                mesh->CollectDebugLines(m_NavLines);
            }
            m_NavLinesOf = mesh.get();
        }
        for (const Engine::NavDebugLine& line : m_NavLines)
        {
            AddWorldLine(line.From, line.To, line.Colour);
        }
    }
    if (m_DrawAgentPaths && navigation != nullptr)
    {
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
            m_ColliderLines.clear();
            world->AppendDebugLines(m_ColliderLines);
            for (const Engine::DebugLine& line : m_ColliderLines)
            {
                AddWorldLine(line.From, line.To, line.LineColor);
            }
        }
    }
}

void DebugWindows::AddWorldLine(const Engine::Vec3& from, const Engine::Vec3& to, const Engine::Color& colour)
{
    const float far2 = DrawDistance * DrawDistance;
    const Engine::Vec3 a = from - m_Eye;
    const Engine::Vec3 b = to - m_Eye;
    if (glm::dot(a, a) > far2 && glm::dot(b, b) > far2)
    {
        return;
    }
    // In view space the camera looks along +z; the part behind the near plane is cut off.
    Engine::Vec4 p = m_View * Engine::Vec4(from, 1.0f);
    Engine::Vec4 q = m_View * Engine::Vec4(to, 1.0f);
    if (p.z < m_Near && q.z < m_Near)
    {
        return;
    }
    if (p.z < m_Near)
        p = q + (p - q) * ((q.z - m_Near) / (q.z - p.z));
    else if (q.z < m_Near)
        q = p + (q - p) * ((p.z - m_Near) / (p.z - q.z));
    const auto screen = [this](const Engine::Vec4& view)
    {
        const Engine::Vec4 clip = m_Projection * view;
        return ImVec2((clip.x / clip.w * 0.5f + 0.5f) * m_Width, (0.5f - clip.y / clip.w * 0.5f) * m_Height);
    };
    ImGui::GetBackgroundDrawList()->AddLine(
        screen(p), screen(q), ImGui::ColorConvertFloat4ToU32(ImVec4(colour.r, colour.g, colour.b, 0.9f)),
        1.5f);
}
} // namespace App
