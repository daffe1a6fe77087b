#pragma once

#include <cstdint>

namespace Engine
{
// The clock of an Application: advanced once per frame by Application::Tick.
// Inside a fixed step DeltaTime() is the fixed step, as physics code expects.
class Time
{
  public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;

    float DeltaTime() const { return m_InFixedStep ? m_FixedDeltaTime : m_DeltaTime; }
    float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    // Scaled game time since start, in seconds.
    double GameTime() const { return m_GameTime; }
    float GameTimeF() const { return static_cast<float>(m_GameTime); }
    // Unscaled time since start, in seconds.
    double RealTimeSinceStartup() const { return m_RealTime; }
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale < 0.0f ? 0.0f : scale; }
    float FixedDeltaTime() const { return m_FixedDeltaTime; }
    void SetFixedDeltaTime(float dt) { m_FixedDeltaTime = dt; }
    std::uint64_t FrameCount() const { return m_FrameCount; }
    std::uint64_t FixedStepCount() const { return m_FixedStepCount; }
    bool InFixedStep() const { return m_InFixedStep; }

    // Called by the Application.
    void BeginFrame(float frameSeconds);
    void BeginFixedStep();
    void AdvanceFixedStep();
    void EndFixedStep();

  private:
    float m_DeltaTime = 0.0f;
    float m_UnscaledDeltaTime = 0.0f;
    double m_GameTime = 0.0;
    double m_RealTime = 0.0;
    float m_TimeScale = 1.0f;
    float m_FixedDeltaTime = DefaultFixedDeltaTime;
    std::uint64_t m_FrameCount = 0;
    std::uint64_t m_FixedStepCount = 0;
    bool m_InFixedStep = false;
};
} // namespace Engine
