#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace App
{
// Sandbox stand-ins for what the game brings later, so the sandbox can be played: a third-person
// rig that follows the object with a tag, and the step of the game that points the minimap at the
// player. Owned by their objects; registered as "SandboxFollowCamera" and "SandboxMinimapTarget" by
// SandboxScene.

// Hovers Distance metres behind and Height metres above its target, looking at a point LookHeight
// above the target's feet, easing towards that place. The camera itself sits at (0, 0, 0) under this
// rig, so a shake of the camera's local position never fights the follow.
class SandboxFollowCamera final : public Engine::Behaviour
{
  public:
    std::string TargetTag = "Player";
    float Distance = 7.0f;
    float Height = 4.0f;
    float LookHeight = 1.5f;
    float Sharpness = 6.0f; // how fast it catches up, per second

    void LateUpdate() override;
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    Engine::Ref<Engine::GameObject> m_Target;
    bool m_Placed = false;
};
// Points the minimap kit on its object (or below it) at the first object with the tag, once.
class SandboxMinimapTarget final : public Engine::Behaviour
{
  public:
    std::string TargetTag = "Player";

    void Start() override;
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;
};
} // namespace App
