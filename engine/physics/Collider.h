#pragma once

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine
{
class PhysicsSystem;
class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// Base of the shapes that take part in physics. Owned by its GameObject like any component.
//
// A solid collider blocks rigid bodies and character controllers; a trigger collider blocks
// nothing and reports overlaps instead. A solid collider moves with the nearest Rigidbody on its
// object or a parent; without one it is static, and if a script moves its transform it follows
// (as a kinematic collider) from the next physics step on. The object's lossy scale applies.
//
// A collider is in its scene's physics world while it is enabled and its object is active in the
// hierarchy (objects of the don't-destroy scene join the active scene's world). Leaving the world
// by SetEnabled(false) or deactivation ends its trigger contacts with OnTriggerExit after the next
// physics step; destroying it ends them silently (there is no collider left to report).
//
// Trigger callbacks: after each physics step, Behaviour::OnTriggerEnter / OnTriggerStay /
// OnTriggerExit go to every behaviour of BOTH objects (and of the attached body's object, when that
// is another object), with the other collider as argument. A pair starts with Enter, gets Stay on
// each later step while it overlaps and ends with Exit. Per step the exits come first, then the
// enters, then the stays, each in the colliders' creation order. As with most engines, behaviours
// get them even when disabled, so a script can enable itself on contact; objects that are inactive
// or being destroyed get none. A callback may destroy or deactivate anything: the list being
// delivered holds weak references and skips what is gone.
class Collider : public Component
{
  public:
    ~Collider() override;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);

    // The shape where the transform is now, with the object's scale applied.
    virtual WorldShape ComputeWorldShape() const = 0;
    Bounds WorldBounds() const { return ComputeWorldShape().ComputeBounds(); }

    // The body this collider moves with, or null (static, moved by script, trigger, character).
    Rigidbody* AttachedRigidbody() const;
    // Order of creation within the application; queries and trigger callbacks follow it.
    std::uint64_t CreationIndex() const { return m_CreationIndex; }
    bool InPhysicsWorld() const { return m_Proxy != nullptr; }

    // Template fields: "isTrigger", "enabled".
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  protected:
    Collider() = default;
    // Subclasses call this after a change of size or centre.
    void ShapeChanged();
    // The world this collider is in, or null.
    PhysicsWorld* CurrentWorld() const;
    virtual bool IsCharacter() const { return false; }

    void OnAddedToObject() override;
    void OnActiveInHierarchyChanged(bool active) override;
    void OnRemovedFromObject() override;

  private:
    friend class PhysicsWorld;
    friend class PhysicsSystem;
    void RefreshRegistration(bool destroying);

    bool m_Enabled = true;
    bool m_IsTrigger = false;
    std::uint64_t m_CreationIndex = 0;
    PhysicsSystem* m_System = nullptr;
    ColliderProxy* m_Proxy = nullptr; // the world's record while in a world
};
} // namespace Engine
