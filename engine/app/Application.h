#pragma once

#include "engine/app/Subsystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Behaviour;

struct ApplicationDesc
{
    std::filesystem::path ContentRoot; // folder holding Assets/GameMain; empty: no assets
    std::uint64_t Seed = 1;
    // Most fixed steps run in one frame; a longer frame slows the game down instead of spiralling.
    int MaxFixedStepsPerFrame = 8;
};

// One running engine: the clock, the random source, the scenes and their objects, the routines and
// the subsystems, advanced by Tick. Everything in it runs on one thread.
//
// Tick(frameSeconds), in this order:
//   1. time (scaled and unscaled delta, game time, real time);
//   2. input (subsystems' OnInput: pointer events, touch controls);
//   3. fixed steps of 50 Hz scaled time: FixedUpdate, OnFixedStep (physics, triggers), then the
//      routines waiting for a physics step;
//   4. Start (first time) and Update of behaviours, then subsystems' OnUpdate (framework services);
//   5. routines waiting for a frame or for seconds; OnAnimate; OnNavigate; LateUpdate; OnLateUpdate;
//   6. OnRender, routines waiting for the end of the frame, deferred destroys and scene unloads.
class Application
{
  public:
    explicit Application(ApplicationDesc desc = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void Tick(float frameSeconds);
    // Headless loop: `frames` ticks of `frameSeconds`, as fast as the CPU allows.
    void RunFrames(std::int64_t frames, float frameSeconds = 1.0f / 60.0f);

    Engine::Time& Time() { return m_Time; }
    const Engine::Time& Time() const { return m_Time; }
    Engine::Random& Random() { return m_Random; }
    RoutineScheduler& Routines() { return m_Routines; }
    LayerTable& Layers() { return m_Layers; }
    const LayerTable& Layers() const { return m_Layers; }
    ComponentRegistry& Components() { return m_Components; }
    const std::filesystem::path& ContentRoot() const { return m_Desc.ContentRoot; }
    bool InFrame() const { return m_InFrame; }
    // The application's own quit: whoever runs the frame loop ends it after the current frame.
    void Quit() { m_QuitRequested = true; }
    bool IsQuitRequested() const { return m_QuitRequested; }

    // Scenes. The don't-destroy scene holds objects that survive scene changes.
    Scene& CreateScene(std::string name, std::string assetPath = {});
    Scene* FindScene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return m_Scenes; }
    Scene& DontDestroyScene() { return *m_DontDestroy; }
    Scene* ActiveScene() const { return m_ActiveScene; }
    void SetActiveScene(Scene* scene) { m_ActiveScene = scene; }
    // Unloads at the end of the frame (objects of a scene may be running code right now).
    void UnloadScene(Scene& scene);
    void UnloadSceneImmediate(Scene& scene);
    void DontDestroyOnLoad(GameObject& object);

    // Destroy at the end of the frame; DestroyImmediate now. Children go with their parent.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);

    // Searches over every loaded scene (don't-destroy scene last); active objects only.
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <typename T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const
    {
        for (const auto& s : m_Scenes)
        {
            s->FindObjectsOfType<T>(out, includeInactive);
        }
    }
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const
    {
        std::vector<T*> found;
        FindObjectsOfType<T>(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    template <typename T, typename... Args> T& AddSubsystem(Args&&... args)
    {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        m_Subsystems.push_back(std::move(s));
        return ref;
    }
    template <typename T> T* GetSubsystem() const
    {
        for (const auto& s : m_Subsystems)
        {
            if (auto* t = dynamic_cast<T*>(s.get()))
            {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Subsystem>>& Subsystems() const { return m_Subsystems; }

    // Live behaviours (enabled, on active objects), in the order they went live.
    std::size_t LiveBehaviourCount() const { return m_LiveCount; }

  private:
    friend class Behaviour;
    friend class GameObject;
    void AddLive(Behaviour& b);
    void RemoveLive(Behaviour& b);
    template <typename F> void ForEachLive(F&& f);
    void CompactLive();
    void FlushDestroys();

    ApplicationDesc m_Desc;
    Engine::Time m_Time;
    Engine::Random m_Random;
    RoutineScheduler m_Routines;
    LayerTable m_Layers;
    ComponentRegistry m_Components;
    std::vector<std::unique_ptr<Subsystem>> m_Subsystems;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    Scene* m_DontDestroy = nullptr;
    Scene* m_ActiveScene = nullptr;

    std::vector<Behaviour*> m_Live;
    std::size_t m_LiveCount = 0;
    int m_IterationDepth = 0;
    bool m_LiveNeedsCompact = false;

    std::vector<Ref<GameObject>> m_PendingDestroyObjects;
    std::vector<Ref<Component>> m_PendingDestroyComponents;
    std::vector<Ref<Scene>> m_PendingUnloads;
    std::vector<Ref<GameObject>> m_ScratchObjects;
    std::vector<Ref<Component>> m_ScratchComponents;
    std::vector<Ref<Scene>> m_ScratchUnloads;
    float m_FixedAccumulator = 0.0f;
    bool m_InFrame = false;
    bool m_QuitRequested = false;
};
} // namespace Engine
