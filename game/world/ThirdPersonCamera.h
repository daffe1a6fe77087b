#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace Quorvane
{
// The camera rig of a run: follows the object tagged TargetTag (the fighter) from behind and
// above, looking slightly down at it. Sits on the rig; the main camera is its child at local
// (0, 0, 0), so a camera shake on the child plays on top of the rig and returns to rest.
//
// The rig keeps a clear line to the fighter: each frame one sphere (CameraRadius) is swept on the
// "Building" layer from the point looked at towards the trailing follow point, and the rig stops
// WallMargin in front of the first hit (never nearer than MinDistance). It pulls in at once, so a
// wall never cuts through the view, and eases back out (ReturnSpeed) once the way clears.
// Runs in LateUpdate, after the fighter has moved, on unscaled time (slow motion and the pause
// do not freeze the rig). The cameras below it leave out the map layer, which only the minimap
// camera draws.
class ThirdPersonCamera final : public Engine::Behaviour
{
  public:
    std::string TargetTag = "Player";
    float Distance = 7.0f;      // metres behind the target
    float Height = 4.0f;        // metres above the target's feet
    float LookHeight = 1.5f;    // the point looked at, above the feet
    float Smoothing = 8.0f;     // how fast the follow point catches up (1/s)
    float MinDistance = 1.5f;   // closest pull-in when a building is between
    float CameraRadius = 0.35f; // the swept sphere: about the corners of the near plane
    float WallMargin = 0.15f;   // kept between that sphere and the wall
    float ReturnSpeed = 3.0f;   // how fast the rig eases back out once clear (1/s)

    void Start() override;
    void LateUpdate() override;
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

    // How far the rig stands in front of its follow point because of a building (0 when clear).
    float PullIn() const { return m_PullIn; }

  private:
    // The free length of the line from focus towards the follow point (the whole length when clear).
    float ClearLength(const Engine::Vec3& focus, const Engine::Vec3& direction, float length);

    Engine::Ref<Engine::GameObject> m_Target;
    Engine::Vec3 m_Follow{0.0f};
    float m_PullIn = 0.0f;
    bool m_Snapped = false;
};
} // namespace Quorvane
