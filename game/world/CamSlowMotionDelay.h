#pragma once

#include "engine/scene/Behaviour.h"

namespace Quorvane
{
// Slow motion for a while of real time, on the main camera's object (CamSlowMotionDelayUtility adds
// it there on first use). StartSlowMotionDelay sets the engine's time scale to SlowMotionTimeScale
// and puts it back to 1 once `duration` seconds of real (unscaled) time have passed; a second call
// during a slow motion restarts the duration from the new call. Owned by the camera object. If the
// component is disabled, or its object deactivated or destroyed, during a slow motion the time scale
// goes back to 1 at once, so the game never stays slowed down.
class CamSlowMotionDelay final : public Engine::Behaviour
{
  public:
    static constexpr float DefaultSlowMotionTimeScale = 0.2f;
    static constexpr std::string_view RoutineName = "SlowMotionDelay";

    float SlowMotionTimeScale = DefaultSlowMotionTimeScale;

    void StartSlowMotionDelay(float duration);
    bool IsSlowMotion() const { return m_Slowed; }

    void OnDisable() override;
    // Field: "slowMotionTimeScale".
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    Engine::Routine SlowMotionDelay(float duration);
    void Restore();

    bool m_Slowed = false;
};
} // namespace Quorvane
