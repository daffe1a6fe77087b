/*
 * Fills and queries an ordered list of device models with their quality levels. Reading appends to
 * what the list already holds and the lookup scans from the front, so earlier entries win over
 * later duplicates.
 */
#include "game/economy/DeviceModelConfig.h"

#include "engine/templates/TemplateContext.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Quorvane
{
void DeviceModelConfig::RemoveDeviceModelAt(int index)
{
    // Keeps erase from getting an iterator outside the vector: with three entries, only 0 to 2
    // remove something.
    if (index >= 0 && index < static_cast<int>(m_DeviceModels.size()))
    {
        m_DeviceModels.erase(m_DeviceModels.begin() + index);
    }
}

QualityLevelType DeviceModelConfig::GetDefaultQualityLevel(std::string_view deviceModel) const
{
    for (const DeviceModel& model : m_DeviceModels)
    {
        if (model.ModelName() == deviceModel)
        {
            return model.QualityLevel();
        }
    }
    return QualityLevelType::Fastest;
}

void DeviceModelConfig::Read(const nlohmann::json& deviceModels, Engine::TemplateContext& context)
{
    if (!deviceModels.is_array())
    {
        context.Error("'DeviceModels' is not a list.");
        return;
    }
    for (std::size_t i = 0; i < deviceModels.size(); ++i)
    {
        const nlohmann::json& entry = deviceModels[i];
        std::string deviceName;
        std::string modelName;
        int level = 0;
        // The checks stop at the first failure. The last one turns the number into the enum and
        // back, so a level that does not survive the round trip is rejected.
        const bool ok = entry.is_object() && Engine::Json::Read(entry, "ModelName", modelName, context) &&
                        Engine::Json::Read(entry, "QualityLevel", level, context) &&
                        ToValue(QualityLevelTypeFromValue(level)) == level;
        if (!ok)
        {
            context.Error(
                fmt::format("'DeviceModels' entry {0} needs a ModelName and a QualityLevel from 0 to 5.", i));
            continue;
        }
        // The result is not checked: an entry is kept whatever becomes of its label.
        Engine::Json::Read(entry, "DeviceName", deviceName, context);
        m_DeviceModels.emplace_back(std::move(deviceName), std::move(modelName),
                                    QualityLevelTypeFromValue(level));
    }
}
} // namespace Quorvane
