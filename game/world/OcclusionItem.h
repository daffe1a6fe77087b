#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace Engine
{
class Renderer;
}

namespace Quorvane
{
// Turns the renderer on its own object on exactly while the object is within MaxViewerbleDistance
// of the player on the ground plane (x and z of BornPointUtility::PlayerPosition, the item's own
// height), whatever the camera sees. Added by OcclusionHelper; owned by the renderer's object.
class OcclusionItem final : public Engine::Behaviour
{
  public:
    float MaxViewerbleDistance = 80.0f;

    void SetMaxViewerbleDistance(float value) { MaxViewerbleDistance = value; }
    const Engine::Vec3& TargetPos() const { return m_TargetPos; }

    void Start() override;
    void Update() override;

  private:
    Engine::Ref<Engine::Renderer> m_MeshRenderer;
    Engine::Vec3 m_TargetPos{0.0f};
};
} // namespace Quorvane
