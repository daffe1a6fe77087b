#pragma once

#include "engine/core/Math.h"
#include "engine/navigation/NavDebugLine.h"
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <string>
#include <vector>

namespace Engine
{
class Application;
}

namespace Framework
{
class Entity;
class EntityGroup;
class FrameworkRoot;
class UIForm;
class UIGroup;
} // namespace Framework

namespace App
{
class ImGuiHost;

// The developer's windows behind F2, over the running game: the procedure and the data nodes; the
// shown entities by group with their logic's state (health, camp, a monster's battle state and
// target); the open forms by group; the event bus's queue and the reference pools; the frame time
// graph with the game speed and a pause. Owned by the GameShell next to the ImGui host; the
// application and the framework root must outlive it. Hidden, it costs the game one store of the
// frame time; shown, its lists keep their capacity, and only the pool list and type names make
// small strings each frame.
class DebugWindows
{
  public:
    static constexpr int FrameHistory = 240;
    static constexpr float DrawDistance = 70.0f;

    DebugWindows(Engine::Application& app, Framework::FrameworkRoot& root);

    // Adds the windows to the host, placed side by side across a width x height screen.
    void Register(ImGuiHost& host, int width, int height);
    // F3: the nav mesh drawn over the picture, or not.
    void ToggleNavMesh() { m_DrawNavMesh = !m_DrawNavMesh; }
    bool DrawsNavMesh() const { return m_DrawNavMesh; }
    // One frame's time in milliseconds, for the graph.
    void AddFrame(float milliseconds);

    // The type's name without its namespaces ("ProcedureMenu" for Quorvane::ProcedureMenu).
    static std::string ShortTypeName(const char* mangled);

  private:
    void DrawProcedures();
    void DrawEntities();
    void DrawForms();
    void DrawEvents();
    void DrawFrames();
    void DrawWorldToggles();
    // The chosen lines of the 3D view over the picture, through the main camera (nothing behind it
    // or beyond DrawDistance of it; lines are not hidden by what stands in front of them).
    void DrawWorldLines();
    void AddWorldLine(const Engine::Vec3& from, const Engine::Vec3& to, const Engine::Color& colour);

    Engine::Application& m_App;
    Framework::FrameworkRoot& m_Root;
    std::array<float, FrameHistory> m_FrameMs{};
    int m_FrameNext = 0;
    int m_FrameCount = 0;
    std::vector<Framework::EntityGroup*> m_EntityGroups;
    std::vector<Framework::Entity*> m_Entities;
    std::vector<Framework::UIGroup*> m_UIGroups;

    bool m_DrawNavMesh = false;
    bool m_DrawColliders = false;
    bool m_DrawAgentPaths = false;
    // The nav mesh's lines, collected again when the scene's mesh is another one.
    std::vector<Engine::NavDebugLine> m_NavLines;
    const void* m_NavLinesOf = nullptr;
    std::vector<Engine::NavDebugLine> m_PathLines;
    std::vector<Engine::DebugLine> m_ColliderLines;
    // The frame's camera, for AddWorldLine.
    Engine::Mat4 m_View{1.0f};
    Engine::Mat4 m_Projection{1.0f};
    Engine::Vec3 m_Eye{0.0f};
    float m_Near = 0.3f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
};
} // namespace App
