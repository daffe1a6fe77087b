#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <vector>

namespace Engine
{
// Walks its object along waypoints at a steady speed (metres per second of scaled time), facing
// where it goes. With Loop it goes from the last waypoint back to the first and on for ever;
// otherwise it stops at the last one and calls OnComplete once. Waypoints are world positions, or
// offsets from where the object stood when it started when Relative is set.
//
// The walk lives in this component: removing it (Application::Destroy(component) or
// RemoveComponent) stops the object where it is, for good. Owned by its object.
class PathFollower final : public Behaviour
{
  public:
    std::vector<Vec3> Waypoints;
    float Speed = 1.5f;
    bool Loop = true;
    bool OrientToPath = true;
    bool Relative = false;
    std::function<void()> OnComplete;

    // Starts over from the first waypoint.
    void Restart();
    bool IsFinished() const { return m_Finished; }
    // The waypoint being walked to.
    std::size_t NextWaypoint() const { return m_Next; }

    void Start() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  private:
    Vec3 WaypointPosition(std::size_t i) const;

    Vec3 m_Origin{0.0f};
    std::size_t m_Next = 0;
    bool m_Finished = false;
};
} // namespace Engine
