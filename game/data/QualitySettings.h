#pragma once

#include "engine/app/Subsystem.h"
#include "game/entry/Enums.h"

#include <string>
#include <string_view>

namespace Engine
{
class Application;
}

namespace Quorvane
{
// The graphics quality level of the running game, set once by the launch procedure from the stored
// "Setting.QualityLevel" (or the device model's default) and read by the desktop renderer. A
// subsystem of the Application (added by GameSetup::CreateGame), so it lives as long as the game.
//
// What a level changes where the game is drawn:
//   - the scene's render scale: Fastest 0.5 and Fast 0.75 of the window's pixels, stretched to fit;
//     Simple and above draw at full size (the HUD is always drawn at full size);
//   - the size of the minimap's render texture: 256 for Fastest and Fast, 512 for Simple and Good,
//     1024 for Beautiful and Fantastic.
// Readers compare Version() with the one they applied; it grows with every change.
class QualitySettings final : public Engine::Subsystem
{
  public:
    explicit QualitySettings(std::string deviceModel = {}) : m_DeviceModel(std::move(deviceModel)) {}

    // The instance of the application, or null before CreateGame added one.
    static QualitySettings* Of(const Engine::Application& app);

    // The model text of the device the game runs on; the built-in device-model table maps it to
    // the default quality.
    const std::string& DeviceModel() const { return m_DeviceModel; }
    void SetDeviceModel(std::string_view deviceModel) { m_DeviceModel = deviceModel; }

    QualityLevelType QualityLevel() const { return m_Level; }
    // Applies the level at once, the expensive changes (render targets) included: readers remake
    // their targets on the next frame they draw.
    void SetQualityLevel(QualityLevelType level);
    int Version() const { return m_Version; }

    static float RenderScaleOf(QualityLevelType level);
    static int MiniMapTextureSizeOf(QualityLevelType level);
    float RenderScale() const { return RenderScaleOf(m_Level); }
    int MiniMapTextureSize() const { return MiniMapTextureSizeOf(m_Level); }

  private:
    std::string m_DeviceModel;
    QualityLevelType m_Level = QualityLevelType::Fantastic;
    int m_Version = 0;
};
} // namespace Quorvane
