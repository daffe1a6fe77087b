#pragma once

#include "game/entry/Enums.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class TemplateContext;
}

namespace Quorvane
{
// One device model and the graphics quality it starts with.
class DeviceModel
{
  public:
    DeviceModel() = default;
    DeviceModel(std::string deviceName, std::string modelName, QualityLevelType qualityLevel)
        : m_DeviceName(std::move(deviceName)), m_ModelName(std::move(modelName)), m_QualityLevel(qualityLevel)
    {
    }

    // A label for people.
    const std::string& DeviceName() const { return m_DeviceName; }
    // The device model text matched exactly.
    const std::string& ModelName() const { return m_ModelName; }
    QualityLevelType QualityLevel() const { return m_QualityLevel; }

  private:
    std::string m_DeviceName;
    std::string m_ModelName;
    QualityLevelType m_QualityLevel = QualityLevelType::Fastest;
};

// The default graphics quality per device model, a table of the launch scene's built-in data (read
// from its "DeviceModels" field: [{"DeviceName", "ModelName", "QualityLevel"}, ...]). Owned by the
// BuiltinDataComponent.
class DeviceModelConfig
{
  public:
    // A copy of the list.
    std::vector<DeviceModel> GetDeviceModels() const { return m_DeviceModels; }
    // Appends an empty entry.
    void NewDeviceModel() { m_DeviceModels.emplace_back(); }
    void AddDeviceModel(DeviceModel deviceModel) { m_DeviceModels.push_back(std::move(deviceModel)); }
    // An index out of range is ignored.
    void RemoveDeviceModelAt(int index);
    // The level of the first entry whose model is exactly deviceModel; Fastest without one.
    QualityLevelType GetDefaultQualityLevel(std::string_view deviceModel) const;

    // Entries with a bad field are reported through the context and skipped.
    void Read(const nlohmann::json& deviceModels, Engine::TemplateContext& context);

  private:
    std::vector<DeviceModel> m_DeviceModels;
};
} // namespace Quorvane
