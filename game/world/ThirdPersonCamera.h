#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace Quorvane
{
// The camera rig of a run: follows the object tagged TargetTag (the fighter) from behind and
// above, looking slightly down at it, and pulls in when a building stands between. Sits on the rig;
// the main camera is its child at local (0, 0, 0), so a camera shake on the child returns to rest.
// Runs in LateUpdate, after the fighter has moved. The cameras below it leave out the map layer,
// which only the minimap camera draws.
class ThirdPersonCamera final : public Engine::Behaviour
{
public:
    std::string TargetTag = "Player";
    float Distance = 7.0f;    // metres behind the target
    float Height = 4.0f;      // metres above the target's feet
    float LookHeight = 1.5f;  // the point looked at, above the feet
    float Smoothing = 8.0f;   // how fast the rig catches up (1/s)
    float MinDistance = 1.5f; // closest pull-in when a building is between

    void Start() override;
    void LateUpdate() override;
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

private:
    Engine::Ref<Engine::GameObject> m_Target;
    bool m_Snapped = false;
};
} // namespace Quorvane
