#pragma once

#include "game/economy/DeviceModelConfig.h"
#include "game/entry/GameComponent.h"

#include <optional>
#include <string>

namespace Quorvane
{
// The build information read from the built-in build-info text (JSON; keys as the field names).
struct BuildInfo
{
    std::string GameVersion;
    int InternalVersion = 0;
    // Carried, not used: no version request is ever sent.
    std::string CheckVersionUrl;
};

// The data built into the launch scene (GameEntry::BuiltinData()): the build information and the
// default dictionary, both text assets named on the component in the scene ("BuildInfo" and
// "DefaultDictionary": asset paths, read when the scene is built) or set by code, and the default
// quality per device model ("DeviceModels"). A component of the
// entry object for the whole process; the launch procedure calls the two Init operations once.
class BuiltinDataComponent final : public GameComponent<BuiltinDataComponent>
{
  public:
    // Empty or absent text: info "Build info can not be found or empty.". Text that is no JSON
    // object: warning "Parse build info failure.". Otherwise hands the versions to the base service.
    void InitBuildInfo();
    // Empty or absent text: info "Default dictionary can not be found or empty.". Otherwise parses it
    // into the dictionary; a failed parse logs the warning "Parse default dictionary failure.".
    void InitDefaultDictionary();

    // The parsed build information; empty before InitBuildInfo or when it failed.
    const std::optional<Quorvane::BuildInfo>& BuildInfo() const { return m_BuildInfo; }

    const Quorvane::DeviceModelConfig& DeviceModelConfig() const { return m_DeviceModelConfig; }
    Quorvane::DeviceModelConfig& DeviceModelConfig() { return m_DeviceModelConfig; }

    void SetBuildInfoText(std::optional<std::string> text) { m_BuildInfoTextAsset = std::move(text); }
    void SetDefaultDictionaryText(std::optional<std::string> text)
    {
        m_DefaultDictionaryTextAsset = std::move(text);
    }

    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    Quorvane::DeviceModelConfig m_DeviceModelConfig;
    std::optional<std::string> m_BuildInfoTextAsset;
    std::optional<std::string> m_DefaultDictionaryTextAsset;
    std::optional<Quorvane::BuildInfo> m_BuildInfo;
};
} // namespace Quorvane
