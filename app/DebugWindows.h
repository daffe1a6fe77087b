#pragma once

#include "engine/core/Math.h"
#include "engine/navigation/NavDebugLine.h"
#include "engine/physics/PhysicsTypes.h"
#include "render/DebugLinePass.h"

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
class FrameStatistics;
class ImGuiHost;
class RunStatistics;

// The developer's windows behind F2, over the running game: the procedure and the data nodes; the
// shown entities by group with their logic's state (health, camp, a monster's battle state and
// target); the open forms by group; the event bus's queue and the reference pools; the frame time
// and allocation graphs with the run's live figures (the same RunStatistics the stats file reads)
// and the game speed and a pause. Owned by the GameShell next to the ImGui host; the application,
// the framework root and the statistics must outlive it. Hidden, it costs the game nothing; shown,
// its lists keep their capacity, and only the pool list and type names make small strings each frame.
class DebugWindows
{
  public:
    static constexpr int FrameHistory = 240;
    static constexpr float DrawDistance = 70.0f;

    DebugWindows(Engine::Application& app, Framework::FrameworkRoot& root, const RunStatistics& statistics);

    // Adds the windows to the host, placed side by side across a width x height screen.
    void Register(ImGuiHost& host, int width, int height);
    // F3: the nav mesh drawn into the picture, or not.
    void ToggleNavMesh() { m_DrawNavMesh = !m_DrawNavMesh; }
    bool DrawsNavMesh() const { return m_DrawNavMesh; }
    bool DrawsWorldLines() const { return m_DrawNavMesh || m_DrawColliders || m_DrawAgentPaths; }
    // The chosen lines of the 3D view through the main camera (those within DrawDistance of it),
    // into the scene's picture just drawn (its framebuffer, of width x height), depth tested.
    void DrawWorldLines(Render::DebugLinePass& pass, unsigned framebuffer, int width, int height);

    // The type's name without its namespaces ("ProcedureMenu" for Quorvane::ProcedureMenu).
    static std::string ShortTypeName(const char* mangled);

  private:
    void DrawProcedures();
    void DrawEntities();
    void DrawForms();
    void DrawEvents();
    void DrawFrames();
    // The latest frames of one measurement as a graph, with its average and worst in the graph.
    void DrawGraph(const char* id, const char* unit, const FrameStatistics& values, float width);
    void DrawWorldToggles();
    void AddWorldLine(const Engine::Vec3& from, const Engine::Vec3& to, const Engine::Color& colour);

    Engine::Application& m_App;
    Framework::FrameworkRoot& m_Root;
    const RunStatistics& m_Statistics;
    std::array<float, FrameHistory> m_Graph{};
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
    std::vector<Render::DebugLineVertex> m_LineVertices;
    Engine::Vec3 m_Eye{0.0f}; // the frame's camera, for AddWorldLine
};
} // namespace App
