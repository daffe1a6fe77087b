/*
 * Keeps the current quality level with a change counter, and maps levels to render scale and
 * minimap size.
 */
#include "game/data/QualitySettings.h"

#include "engine/app/Application.h"

namespace Quorvane
{
QualitySettings* QualitySettings::Of(const Engine::Application& app)
{
    return app.GetSubsystem<QualitySettings>();
}

void QualitySettings::SetQualityLevel(QualityLevelType level)
{
    // Stores what the conversion from the number returns, not the raw argument.
    m_Level = QualityLevelTypeFromValue(ToValue(level));
    // Grows even when the level stays the same, so readers comparing versions redo their work then
    // too.
    ++m_Version;
}

float QualitySettings::RenderScaleOf(QualityLevelType level)
{
    switch (level)
    {
    case QualityLevelType::Fastest:
        return 0.5f;
    case QualityLevelType::Fast:
        return 0.75f;
    default:
        return 1.0f;
    }
}

int QualitySettings::MiniMapTextureSizeOf(QualityLevelType level)
{
    switch (level)
    {
    case QualityLevelType::Fastest:
    case QualityLevelType::Fast:
        return 256;
    case QualityLevelType::Simple:
    case QualityLevelType::Good:
        return 512;
    default:
        return 1024;
    }
}
} // namespace Quorvane
