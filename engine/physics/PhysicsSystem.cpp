/*
 * Keeps one PhysicsWorld per scene, puts colliders and bodies into the right one and runs them all
 * at each fixed step. A component's scene decides its world, except that members of the
 * don't-destroy scene go to m_DontDestroyHome, a cached choice that RefreshHomes re-evaluates
 * before it is used. A step settles homes, moves members whose scene changed, steps every live
 * world and only then delivers triggers. Because callbacks may unload scenes, m_Stepping makes
 * unloading retire a world by clearing its OwnerScene, and the entry is erased once the step is
 * over.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/templates/ComponentRegistry.h"

#include <algorithm>

namespace Engine
{
PhysicsSystem::PhysicsSystem(Application& app) : m_App(app)
{
    Scene& keep = app.DontDestroyScene();
    // This first entry is never retired or erased, so the don't-destroy world is there to fall
    // back on whenever no active scene can host its objects.
    m_Worlds.push_back(WorldEntry{&keep, std::make_unique<PhysicsWorld>(*this, keep)});
    m_DontDestroyHome = m_Worlds.front().World.get();
}

PhysicsSystem::~PhysicsSystem()
{
    for (WorldEntry& e : m_Worlds)
    {
        e.World->RemoveAll();
    }
}

void PhysicsSystem::SetLayersCollide(int a, int b, bool collide)
{
    // An unchanged pair returns early, which spares every world a re-filtering.
    if (m_Matrix.Collides(a, b) == collide)
    {
        return;
    }
    m_Matrix.Set(a, b, collide);
    for (WorldEntry& e : m_Worlds)
    {
        if (e.OwnerScene)
        {
            e.World->LayerMatrixChanged();
        }
    }
}

PhysicsWorld* PhysicsSystem::Find(const Scene& scene) const
{
    for (const WorldEntry& e : m_Worlds)
    {
        if (e.OwnerScene == &scene)
        {
            return e.World.get();
        }
    }
    return nullptr;
}

PhysicsWorld* PhysicsSystem::ChooseDontDestroyHome() const
{
    Scene& keep = m_App.DontDestroyScene();
    Scene* active = m_App.ActiveScene();
    // An unloading scene is passed over even while it is still the active one, so that objects
    // meant to outlive it are not moved into a world about to go.
    if (active && active != &keep && !active->IsUnloading())
    {
        if (PhysicsWorld* w = Find(*active))
        {
            return w;
        }
    }
    return Find(keep);
}

PhysicsWorld* PhysicsSystem::WorldFor(const Scene& scene)
{
    if (&scene == &m_App.DontDestroyScene())
    {
        // Asking for this scene can move members between worlds as a side effect; the plain lookup
        // below never does.
        RefreshHomes();
        return m_DontDestroyHome;
    }
    return Find(scene);
}

PhysicsWorld* PhysicsSystem::ActiveWorld()
{
    RefreshHomes();
    return m_DontDestroyHome;
}

void PhysicsSystem::RefreshHomes()
{
    PhysicsWorld* home = ChooseDontDestroyHome();
    if (home == m_DontDestroyHome)
    {
        return;
    }
    PhysicsWorld* old = m_DontDestroyHome;
    // Stored before Rehome runs: registering a don't-destroy member calls WorldFor, which comes
    // back into RefreshHomes, and with the new home in place that nested call returns at once.
    m_DontDestroyHome = home;
    std::vector<Component*> members;
    if (old)
    {
        old->CollectMembers(&m_App.DontDestroyScene(), members);
    }
    Rehome(members);
}

void PhysicsSystem::Rehome(std::vector<Component*>& members)
{
    // Out of their old world first (parts before bodies), then in again (bodies before parts), so
    // that every part finds its body.
    for (Component* c : members)
    {
        if (auto* collider = dynamic_cast<Collider*>(c))
        {
            // Silent, because the collider lives on in another world and no exit should be
            // reported for the move.
            Unregister(*collider, true);
        }
    }
    for (Component* c : members)
    {
        if (auto* body = dynamic_cast<Rigidbody*>(c))
        {
            Unregister(*body);
        }
    }
    for (Component* c : members)
    {
        if (auto* body = dynamic_cast<Rigidbody*>(c))
        {
            body->RefreshRegistration(false);
        }
    }
    for (Component* c : members)
    {
        if (auto* collider = dynamic_cast<Collider*>(c))
        {
            collider->RefreshRegistration(false);
        }
    }
}

void PhysicsSystem::Register(Collider& collider)
{
    // A proxy means the collider is already in a world, so a repeated call is harmless. It also
    // means that changing worlds takes an Unregister first.
    if (collider.m_Proxy)
    {
        return;
    }
    if (PhysicsWorld* w = WorldFor(collider.GetGameObject().GetScene()))
    {
        w->Add(collider);
    }
}

void PhysicsSystem::Unregister(Collider& collider, bool silently)
{
    if (collider.m_Proxy)
    {
        // The world comes from the proxy, not from the object's scene, which may already be a
        // different one when the object was re-parented.
        PhysicsWorld::Of(*collider.m_Proxy).Remove(collider, silently);
    }
}

void PhysicsSystem::Register(Rigidbody& body)
{
    if (body.m_Proxy)
    {
        return;
    }
    if (PhysicsWorld* w = WorldFor(body.GetGameObject().GetScene()))
    {
        w->Add(body);
    }
}

void PhysicsSystem::Unregister(Rigidbody& body)
{
    if (body.m_Proxy)
    {
        // Here every world is asked to remove the body, so this too works after the object has
        // changed scene.
        for (WorldEntry& e : m_Worlds)
        {
            e.World->Remove(body);
        }
    }
}

void PhysicsSystem::OnFixedStep(float dt)
{
    RefreshHomes();
    // Objects re-parented into another scene since the last step go to that scene's world.
    m_Moving.clear();
    for (WorldEntry& e : m_Worlds)
    {
        e.World->CollectMembers(nullptr, m_Moving);
    }
    if (!m_Moving.empty())
    {
        Rehome(m_Moving);
    }

    // While this is above zero, OnSceneUnloading keeps the world object alive, since its Step or
    // DispatchTriggers may be on the call stack. As a counter it lets only the outermost step
    // erase entries.
    ++m_Stepping;
    // By index: a trigger callback may create or unload scenes.
    for (std::size_t i = 0; i < m_Worlds.size(); ++i)
    {
        if (m_Worlds[i].OwnerScene)
        {
            m_Worlds[i].World->Step(dt);
        }
    }
    // A second loop, so that callbacks see every world already stepped. If a callback from world 0
    // of three unloads the scene of world 1, that entry loses its OwnerScene, index 1 is skipped,
    // world 2 is still served and the erase below leaves two entries.
    for (std::size_t i = 0; i < m_Worlds.size(); ++i)
    {
        if (m_Worlds[i].OwnerScene)
        {
            m_Worlds[i].World->DispatchTriggers();
        }
    }
    --m_Stepping;
    if (m_Stepping == 0)
    {
        m_Worlds.erase(std::remove_if(m_Worlds.begin(), m_Worlds.end(),
                                      [](const WorldEntry& e) { return e.OwnerScene == nullptr; }),
                       m_Worlds.end());
    }
}

void PhysicsSystem::OnRender()
{
    if (!m_DebugDraw)
    {
        return;
    }
    m_DebugLines.clear();
    if (PhysicsWorld* w = ActiveWorld())
    {
        w->AppendDebugLines(m_DebugLines);
    }
}

void PhysicsSystem::SetDebugDrawEnabled(bool enabled)
{
    m_DebugDraw = enabled;
    if (!enabled)
    {
        m_DebugLines.clear();
        // Clearing alone would keep the capacity; this asks for the memory back while the view is
        // off.
        m_DebugLines.shrink_to_fit();
    }
}

void PhysicsSystem::BuildDebugLines(const Scene& scene, std::vector<DebugLine>& out)
{
    out.clear();
    // Works whether or not the debug view is on, and leaves the list empty when the scene has no
    // world.
    if (PhysicsWorld* w = WorldFor(scene))
    {
        w->AppendDebugLines(out);
    }
}

void PhysicsSystem::OnSceneCreated(Scene& scene)
{
    m_Worlds.push_back(WorldEntry{&scene, std::make_unique<PhysicsWorld>(*this, scene)});
    // Must follow the push: if the new scene is the active one, its world can only be chosen once
    // it is in the list.
    RefreshHomes();
}

void PhysicsSystem::OnSceneUnloading(Scene& scene)
{
    Scene& keep = m_App.DontDestroyScene();
    if (&scene == &keep)
    {
        return; // its objects leave one by one as they are destroyed
    }
    auto it = std::find_if(m_Worlds.begin(), m_Worlds.end(),
                           [&](const WorldEntry& e) { return e.OwnerScene == &scene; });
    if (it == m_Worlds.end())
    {
        return;
    }
    PhysicsWorld* dying = it->World.get();
    // Members from other scenes (the don't-destroy objects living here) move on.
    std::vector<Component*> foreign;
    // Collected before RemoveAll empties the world, as afterwards there would be no record of who
    // has to move on.
    dying->CollectMembers(&keep, foreign);
    dying->CollectMembers(nullptr, foreign);
    dying->RemoveAll();
    if (m_Stepping > 0)
    {
        it->OwnerScene = nullptr; // still running: dropped after the step
    }
    else
    {
        m_Worlds.erase(it);
    }
    // The cached home must stop pointing at the dying world before RefreshHomes, which would
    // otherwise collect members from a world that may just have been destroyed. The don't-destroy
    // world stands in until RefreshHomes makes its choice.
    if (m_DontDestroyHome == dying)
    {
        m_DontDestroyHome = Find(keep);
    }
    RefreshHomes();
    // Last, so that the members register straight into their final home.
    Rehome(foreign);
}

void RegisterPhysicsComponents(ComponentRegistry& registry)
{
    // The strings are the names templates refer to, so changing one breaks the templates that use
    // it.
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<Rigidbody>("Rigidbody");
    registry.Register<CharacterController>("CharacterController");
}
} // namespace Engine
