#pragma once

#include "engine/physics/INavAgentBodyLink.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace Engine
{
class PhysicsSystem;
struct BodyProxy;

// A simulated body. Owned by its GameObject. The solid colliders on its object and on children
// without a body of their own make up its shape (their volumes place the centre of mass); with
// none it still falls, as a small ball that touches nothing.
//
// Dynamic bodies move under gravity, forces and contacts; after each physics step the transform
// is set from the body. Moving the transform from a script teleports the body at the next step,
// keeping its velocity. Kinematic bodies follow their transform and push dynamic ones aside.
// Adding a Rigidbody to an object that has colliders turns them from static into a moving body.
//
// A body leaves the world while its object is inactive and comes back at rest (velocities 0,
// unless set while it was away). Velocities read while away are the last set or simulated ones.
class Rigidbody final : public Component, public INavAgentBodyLink
{
  public:
    ~Rigidbody() override;

    float Mass() const { return m_Mass; }
    void SetMass(float mass);
    // Air drag: each step the velocity loses Drag × step seconds of itself (AngularDrag likewise).
    float Drag() const { return m_Drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    // A navigation agent on the object drives it while enabled: the body is kinematic meanwhile
    // and returns to its own setting when the agent lets go (a knock-down).
    void SetNavAgentControl(bool agentDrives) override;
    bool IsDrivenByNavAgent() const { return m_AgentDrives; }
    RigidbodyConstraints Constraints() const { return m_Constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    void SetFreezeRotation(bool freeze);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Degrees per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& degreesPerSecond);

    // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
    // Ignored by kinematic bodies and by bodies outside a world.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // A push away from `centre`: strength × (1 − d / radius) along the line from the centre to the
    // body's centre of mass, d being the distance between them; nothing at radius or beyond. A
    // radius of 0 or less pushes with full strength at any distance. A body right at the centre
    // is pushed straight up. No spin.
    void AddExplosionForce(float strength, const Vec3& centre, float radius,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    Vec3 WorldCenterOfMass() const;
    bool InPhysicsWorld() const { return m_Proxy != nullptr; }

    // Template fields: "mass", "drag", "angularDrag", "useGravity", "isKinematic",
    // "freezeRotation" (all three), "freezeRotationX/Y/Z", "freezePositionX/Y/Z".
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  protected:
    void OnAddedToObject() override;
    void OnActiveInHierarchyChanged(bool active) override;
    void OnRemovedFromObject() override;

  private:
    friend class PhysicsWorld;
    friend class PhysicsSystem;
    void RefreshRegistration(bool destroying);
    void SettingsChanged();

    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    bool m_AgentDrives = false;
    bool m_KinematicBeforeAgent = false;
    RigidbodyConstraints m_Constraints = RigidbodyConstraints::None;
    // Kept while outside a world; handed to the body when it joins.
    Vec3 m_Velocity{0.0f};
    Vec3 m_AngularVelocity{0.0f}; // radians per second
    bool m_VelocitySetWhileAway = false;
    bool m_AngularVelocitySetWhileAway = false;
    PhysicsSystem* m_System = nullptr;
    BodyProxy* m_Proxy = nullptr;
};
} // namespace Engine
