#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <string_view>

namespace Engine
{
class BoxCollider;
class LineRenderer;
} // namespace Engine

namespace Quorvane
{
// The frost beam of the fighter's weapon effect, on the effect's root. Every frame a ray along the
// root's forward finds the first building or monster within MaxDistance; the beam's line (child
// "Frost Beam"), the six impact parts (direct children) and the beam's trigger volume (the box on
// "Frost Beam", where FrostBeamTrigger does the damage) are set to end there. A ray that meets
// nothing leaves the last shape; switching the effect on or off sets the full reach. Asset data,
// owned by its object.
class FrostBeamEffect final : public Engine::Behaviour
{
  public:
    static constexpr std::string_view BeamName = "Frost Beam";
    static constexpr std::array<std::string_view, 6> ImpactNames{
        "FrostBeamImpact", "Particles", "Rings", "SmokeLinger", "DustLinger", "Point light"};
    static constexpr float DefaultMaxDistance = 20.0f;

    float MaxDistance() const { return m_MaxDis; }
    // The last ray cast (from the root along its forward) and the last thing it hit (Collider null
    // before any hit).
    const Engine::Vec3& LastRayOrigin() const { return m_RayOrigin; }
    const Engine::Vec3& LastRayDirection() const { return m_RayDirection; }
    const Engine::RaycastHit& LastHit() const { return m_HitInfo; }
    Engine::LineRenderer* FrostBeam() const { return m_FrostBeam.Get(); }
    Engine::BoxCollider* BoxCollider() const { return m_BoxCollider.Get(); }
    Engine::Transform* FrostBeamImpact(std::size_t index) const { return m_FrostBeamImpact[index].Get(); }

    // The line's far end, the impact parts and the trigger volume to `dis` ahead of the root.
    void SetPosition(float dis);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    Engine::Ref<Engine::LineRenderer> m_FrostBeam;
    Engine::Ref<Engine::BoxCollider> m_BoxCollider;
    std::array<Engine::Ref<Engine::Transform>, ImpactNames.size()> m_FrostBeamImpact;
    float m_MaxDis = DefaultMaxDistance;
    Engine::Vec3 m_RayOrigin{0.0f};
    Engine::Vec3 m_RayDirection{0.0f, 0.0f, 1.0f};
    Engine::RaycastHit m_HitInfo;
};
} // namespace Quorvane
