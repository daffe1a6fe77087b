#include "framework/base/BaseService.h"

namespace Framework
{
BaseService::BaseService(std::function<void(float timeScale)> applyTimeScale)
    : m_ApplyTimeScale(std::move(applyTimeScale))
{
}

void BaseService::SetGameSpeed(float gameSpeed)
{
    Apply(gameSpeed < 0.0f ? 0.0f : gameSpeed);
}

void BaseService::PauseGame()
{
    if (IsGamePaused())
    {
        return;
    }
    Apply(0.0f);
}

void BaseService::ResumeGame()
{
    if (!IsGamePaused())
    {
        return;
    }
    Apply(m_LastRunningSpeed);
}

void BaseService::ResetNormalGameSpeed()
{
    Apply(1.0f);
}

void BaseService::Apply(float gameSpeed)
{
    m_GameSpeed = gameSpeed;
    // Whether the game was stopped by PauseGame or by a speed of 0, it resumes at the last running speed.
    if (gameSpeed > 0.0f)
    {
        m_LastRunningSpeed = gameSpeed;
    }
    if (m_ApplyTimeScale)
    {
        m_ApplyTimeScale(gameSpeed);
    }
}
} // namespace Framework
