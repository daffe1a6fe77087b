#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Engine
{
class Transform;
}

namespace Quorvane
{
// A minimap marker (the child "MonsterMap" of a monster, "Map" of a pickup) that rides on its
// owner while the owner is near the minimap camera, and sticks to the edge of the minimap, on the
// line towards the owner, once the owner is farther than MaxDistance. Owned by the marker object.
//
// Awake (first activation) remembers the parent as the owner, divides the template's distance by
// 5 and finds the object tagged "MiniMapCamera"; a marker created before that object exists never
// gets pinned. Owners call Reset when shown and hidden and when they die, so a detached marker never
// stays behind in the scene; the marker also resets itself when the component is removed. A marker
// left pinned when its owner is destroyed destroys itself at its next update.
class MonsterMap final : public Engine::Behaviour
{
  public:
    static constexpr float DefaultMaxDistance = 60.0f;

    // Back under the owner at local (0, 0, 0).
    void Reset();
    void SetMaxDistance(float value) { m_MaxDis = value; }
    float MaxDistance() const { return m_MaxDis; }
    Engine::Transform* Owner() const { return m_Parent.Get(); }
    bool IsPinned() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Field: "maxDistance" (before the division by 5).
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    Engine::Ref<Engine::Transform> m_Parent;
    float m_MaxDis = DefaultMaxDistance;
    Engine::Ref<Engine::Transform> m_Target;
    Engine::Vec3 m_TargetPosition{0.0f};
    bool m_HadOwner = false;
};
} // namespace Quorvane
