/*
 * Runs the frame and owns the lifetime of scenes, subsystems and live behaviours. Tick drives
 * subsystems, behaviours and routines in a fixed order, then carries out the destroys and unloads
 * that were queued along the way. Behaviours sit in one flat list whose removed entries become
 * null until no pass is running, so callbacks may enable or disable others mid-pass. Deferred and
 * immediate removal share one path: FlushDestroys drains the queues through DestroyImmediate and
 * UnloadSceneImmediate.
 */
#include "engine/app/Application.h"

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

#include <algorithm>

namespace Engine
{
// The constructor, which installs every engine module, is the engine's setup (EngineSetup.cpp).

Application::~Application()
{
    // Scenes first: their components unregister from the subsystems and the scheduler.
    while (m_Scenes.size() > 1)
    {
        // The don't-destroy scene stays last, so the front is an ordinary scene here, and
        // unloading erases it, which ends the loop.
        UnloadSceneImmediate(*m_Scenes.front());
    }
    // This only empties the don't-destroy scene; the scene object itself goes with the clear
    // below, while the subsystems still exist.
    UnloadSceneImmediate(*m_DontDestroy);
    m_Scenes.clear();
    m_Subsystems.clear();
}

void Application::AddLive(Behaviour& b)
{
    b.m_UpdateIndex = static_cast<int>(m_Live.size());
    m_Live.push_back(&b);
    ++m_LiveCount;
}

// Leaves a null in the slot instead of erasing it, so a running pass neither skips nor repeats a
// behaviour. An index of -1 means not live, which makes a second call do nothing.
void Application::RemoveLive(Behaviour& b)
{
    if (b.m_UpdateIndex < 0)
    {
        return;
    }
    m_Live[b.m_UpdateIndex] = nullptr;
    b.m_UpdateIndex = -1;
    --m_LiveCount;
    m_LiveNeedsCompact = true;
}

// Closes the gaps in place, keeping the order and rewriting each stored index: [A, null, C]
// becomes [A, C], and C's index goes from 2 to 1. Must not run during a pass, since entries move.
void Application::CompactLive()
{
    m_LiveNeedsCompact = false;
    std::size_t kept = 0;
    for (Behaviour* b : m_Live)
    {
        if (b)
        {
            b->m_UpdateIndex = static_cast<int>(kept);
            m_Live[kept++] = b;
        }
    }
    m_Live.resize(kept);
}

// Passes can nest, so only the outermost one compacts. It walks by index because AddLive may
// reallocate the list during a callback.
template <typename F> void Application::ForEachLive(F&& f)
{
    if (m_IterationDepth == 0 && m_LiveNeedsCompact)
    {
        CompactLive();
    }
    ++m_IterationDepth;
    const std::size_t n = m_Live.size(); // behaviours that go live now wait for the next pass
    for (std::size_t i = 0; i < n; ++i)
    {
        if (Behaviour* b = m_Live[i])
        {
            f(*b);
        }
    }
    --m_IterationDepth;
}

void Application::Tick(float frameSeconds)
{
    m_InFrame = true;
    m_Time.BeginFrame(frameSeconds);

    for (auto& s : m_Subsystems)
    {
        s->OnInput();
    }

    m_FixedAccumulator += m_Time.DeltaTime();
    const float fixedDt = m_Time.FixedDeltaTime();
    int steps = 0;
    // The small tolerance keeps rounding error from delaying a due step by a frame. With a step of
    // 0.02, a backlog of 0.05 runs two steps and carries 0.01 over.
    while (m_FixedAccumulator + 1e-6f >= fixedDt)
    {
        // Reached only when yet another step is due after the limit. With a limit of 8 and steps
        // of 0.02, a backlog of 1 second runs 0.16 and drops the other 0.84.
        if (steps == m_Desc.MaxFixedStepsPerFrame)
        {
            m_FixedAccumulator = 0.0f;
            break;
        }
        m_FixedAccumulator -= fixedDt;
        ++steps;
        m_Time.BeginFixedStep();
        ForEachLive([](Behaviour& b) { b.FixedUpdate(); });
        for (auto& s : m_Subsystems)
        {
            s->OnFixedStep(fixedDt);
        }
        m_Time.AdvanceFixedStep();
        m_Routines.ResumeAfterFixedStep();
        m_Time.EndFixedStep();
    }
    // A step taken within the tolerance can leave a tiny negative remainder.
    if (m_FixedAccumulator < 0.0f)
    {
        m_FixedAccumulator = 0.0f;
    }

    const float dt = m_Time.DeltaTime();
    ForEachLive(
        [](Behaviour& b)
        {
            if (!b.m_Started)
            {
                b.m_Started = true;
                b.Start();
                if (b.m_UpdateIndex < 0)
                {
                    return; // Start disabled or destroyed it
                }
            }
            b.Update();
        });
    for (auto& s : m_Subsystems)
    {
        s->OnUpdate(dt, m_Time.UnscaledDeltaTime());
    }

    m_Routines.ResumeFrame();
    for (auto& s : m_Subsystems)
    {
        s->OnAnimate(dt);
    }
    for (auto& s : m_Subsystems)
    {
        s->OnNavigate(dt);
    }
    ForEachLive([](Behaviour& b) { b.LateUpdate(); });
    for (auto& s : m_Subsystems)
    {
        s->OnLateUpdate(dt);
    }

    for (auto& s : m_Subsystems)
    {
        s->OnRender();
    }
    m_Routines.ResumeEndOfFrame();
    // Still inside the frame, so an UnloadScene from a destroy callback only queues, and the
    // running flush picks it up.
    FlushDestroys();
    m_InFrame = false;
}

void Application::RunFrames(std::int64_t frames, float frameSeconds)
{
    for (std::int64_t i = 0; i < frames; ++i)
    {
        Tick(frameSeconds);
    }
}

Scene& Application::CreateScene(std::string name, std::string assetPath)
{
    // Keep the don't-destroy scene last, so searches find scene objects first.
    auto scene = std::make_unique<Scene>(*this, std::move(name), std::move(assetPath));
    Scene& ref = *scene;
    // Needs the don't-destroy scene to be in the list already; on an empty list, end() - 1 would
    // be invalid.
    m_Scenes.insert(m_Scenes.end() - 1, std::move(scene));
    if (!m_ActiveScene)
    {
        m_ActiveScene = &ref;
    }
    for (auto& s : m_Subsystems)
    {
        s->OnSceneCreated(ref);
    }
    return ref;
}

Scene* Application::FindScene(std::string_view name) const
{
    for (const auto& s : m_Scenes)
    {
        if (s->Name() == name && s.get() != m_DontDestroy)
        {
            return s.get();
        }
    }
    return nullptr;
}

// The scene stops being active at once but stays in the list until the flush, which then picks a
// replacement. Outside a frame the flush happens here and also carries out every other pending
// destroy.
void Application::UnloadScene(Scene& scene)
{
    if (&scene == m_DontDestroy || scene.m_Unloading)
    {
        return;
    }
    scene.m_Unloading = true;
    m_PendingUnloads.emplace_back(&scene);
    if (m_ActiveScene == &scene)
    {
        m_ActiveScene = nullptr;
    }
    if (!m_InFrame)
    {
        FlushDestroys();
    }
}

void Application::UnloadSceneImmediate(Scene& scene)
{
    scene.m_Unloading = true;
    // Subsystems hear of the unload while the scene's objects still exist.
    for (auto& s : m_Subsystems)
    {
        s->OnSceneUnloading(scene);
    }
    while (!scene.m_Roots.empty())
    {
        DestroyImmediate(*scene.m_Roots.back());
    }
    if (m_ActiveScene == &scene)
    {
        m_ActiveScene = nullptr;
    }
    if (&scene == m_DontDestroy)
    {
        // The don't-destroy scene is emptied but kept, so it must be usable again.
        scene.m_Unloading = false;
        return;
    }
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(),
                           [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (it != m_Scenes.end())
    {
        m_Scenes.erase(it);
    }
    if (!m_ActiveScene && m_Scenes.size() > 1)
    {
        m_ActiveScene = m_Scenes.front().get();
    }
}

void Application::DontDestroyOnLoad(GameObject& object)
{
    // Moves the whole tree, so passing a child takes its root and siblings along.
    Transform& root = object.GetTransform().Root();
    GameObject& go = root.GetGameObject();
    if (&go.GetScene() == m_DontDestroy)
    {
        return;
    }
    go.GetScene().RemoveRoot(go);
    go.MoveToScene(*m_DontDestroy);
    m_DontDestroy->AddRoot(go);
}

void Application::Destroy(GameObject& object)
{
    m_PendingDestroyObjects.emplace_back(&object);
}

void Application::Destroy(Component& component)
{
    m_PendingDestroyComponents.emplace_back(&component);
}

namespace
{
// Collects in post-order without setting any flag: A with children B and C, where B has child D,
// gives D, B, C, A.
void MarkDestroying(GameObject& go, std::vector<GameObject*>& order)
{
    for (Transform* child : go.GetTransform().Children())
    {
        MarkDestroying(child->GetGameObject(), order);
    }
    order.push_back(&go);
}
} // namespace

// Works in three passes: flag the whole tree so that repeated calls from callbacks return early,
// notify components while every object still exists, then release the objects.
void Application::DestroyImmediate(GameObject& object)
{
    if (object.m_Destroying)
    {
        return;
    }
    std::vector<GameObject*> order; // children before parents
    MarkDestroying(object, order);
    for (GameObject* go : order)
    {
        go->m_Destroying = true;
    }
    for (GameObject* go : order)
    {
        // Goes from the last component down to index 1; slot 0 gets no call.
        for (std::size_t i = go->m_Components.size(); i-- > 1;)
        {
            go->m_Components[i]->OnRemovedFromObject();
        }
    }
    for (GameObject* go : order)
    {
        // Parents come later in the order, so this one is still alive and must drop its link
        // before the child is released.
        if (Transform* parent = go->m_Transform->Parent())
        {
            parent->RemoveChild(go->m_Transform);
            go->m_Transform->m_Parent = nullptr;
        }
        go->GetScene().Release(*go); // destroys it
    }
}

void Application::FlushDestroys()
{
    // Destroy callbacks may ask for more destroys; keep going until none are left.
    while (!m_PendingDestroyComponents.empty() || !m_PendingDestroyObjects.empty() ||
           !m_PendingUnloads.empty())
    {
        // Swap into kept scratch lists, so flushing does not reallocate every frame.
        std::swap(m_ScratchComponents, m_PendingDestroyComponents);
        // New requests from callbacks go to the pending list, not the one being walked, so this
        // iteration stays valid.
        for (auto& ref : m_ScratchComponents)
        {
            if (Component* c = ref.Get())
            {
                c->GetGameObject().RemoveComponent(*c);
            }
        }
        m_ScratchComponents.clear();
        std::swap(m_ScratchObjects, m_PendingDestroyObjects);
        for (auto& ref : m_ScratchObjects)
        {
            if (GameObject* go = ref.Get())
            {
                DestroyImmediate(*go);
            }
        }
        m_ScratchObjects.clear();
        std::swap(m_ScratchUnloads, m_PendingUnloads);
        for (auto& ref : m_ScratchUnloads)
        {
            if (Scene* s = ref.Get())
            {
                UnloadSceneImmediate(*s);
            }
        }
        m_ScratchUnloads.clear();
    }
}

GameObject* Application::FindWithTag(std::string_view tag) const
{
    for (const auto& s : m_Scenes)
    {
        if (GameObject* go = s->FindWithTag(tag))
        {
            return go;
        }
    }
    return nullptr;
}

void Application::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const
{
    for (const auto& s : m_Scenes)
    {
        s->FindGameObjectsWithTag(tag, out);
    }
}
} // namespace Engine
