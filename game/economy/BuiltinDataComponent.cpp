/*
 * Loads the build info and default dictionary texts while the component is read from its template,
 * and parses them later on request. Deserialize must therefore come before InitBuildInfo and
 * InitDefaultDictionary, which pass their results to the services behind GameEntry. Loading errors
 * go to the template context, while the Init methods only log, so callers get no failure result.
 */
#include "game/economy/BuiltinDataComponent.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "framework/base/BaseService.h"
#include "framework/localization/LocalizationManager.h"
#include "game/entry/GameEntry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace Quorvane
{
namespace
{
// A text asset named by a template field, read with the scene.
void ReadTextAsset(const nlohmann::json& fields, std::string_view key, std::optional<std::string>& out,
                   Engine::TemplateContext& context)
{
    std::string path;
    // An absent or empty path leaves the optional unset, which the Init methods treat as nothing
    // to parse.
    if (!Engine::Json::Read(fields, key, path, context) || path.empty())
    {
        return;
    }
    Engine::AssetStore* store = Engine::AssetSystem::Of(context.GetApplication());
    if (store == nullptr)
    {
        context.Error(fmt::format("'{0}' names '{1}', but the application has no asset store.", key, path));
        return;
    }
    Engine::AssetResult<const std::string> text = store->LoadTextSync(path);
    if (!text)
    {
        context.Error(fmt::format("'{0}' names '{1}', which can not be read: {2}", key, path, text.Error));
        return;
    }
    // Copies the text, so the component does not depend on the loaded asset afterwards.
    out = *text.Value;
}

// Reads a field when it is there with the right type; a wrong type fails the whole build info.
template <typename T> bool ReadField(const nlohmann::json& object, const char* key, T& out)
{
    auto it = object.find(key);
    if (it == object.end())
    {
        // A missing field counts as success and leaves the default in place.
        return true;
    }
    if constexpr (std::is_same_v<T, std::string>)
    {
        if (!it->is_string())
        {
            return false;
        }
    }
    else if (!it->is_number_integer())
    {
        return false;
    }
    out = it->get<T>();
    return true;
}
} // namespace

void BuiltinDataComponent::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    GameComponent<BuiltinDataComponent>::Deserialize(fields, context);
    ReadTextAsset(fields, "BuildInfo", m_BuildInfoTextAsset, context);
    ReadTextAsset(fields, "DefaultDictionary", m_DefaultDictionaryTextAsset, context);
    if (auto it = fields.find("DeviceModels"); it != fields.end())
    {
        m_DeviceModelConfig.Read(*it, context);
    }
}

void BuiltinDataComponent::InitBuildInfo()
{
    if (!m_BuildInfoTextAsset || m_BuildInfoTextAsset->empty())
    {
        Engine::Log::Info("Build info can not be found or empty.");
        return;
    }
    nlohmann::json json;
    std::string fault;
    if (!Engine::JsonText::Parse(*m_BuildInfoTextAsset, "BuildInfo", json, fault))
    {
        // Logs just the detail and carries on; the is_object check below turns away anything that
        // is not an object.
        Engine::Log::Debug("{0}", fault);
    }
    // Filled locally and published only once all three fields pass. If GameVersion reads well but
    // InternalVersion is a text, neither m_BuildInfo nor the base service changes.
    Quorvane::BuildInfo info;
    if (!json.is_object() || !ReadField(json, "GameVersion", info.GameVersion) ||
        !ReadField(json, "InternalVersion", info.InternalVersion) ||
        !ReadField(json, "CheckVersionUrl", info.CheckVersionUrl))
    {
        Engine::Log::Warning("Parse build info failure.");
        return;
    }
    m_BuildInfo = info;
    GameEntry::Base().SetGameVersion(info.GameVersion);
    GameEntry::Base().SetInternalApplicationVersion(info.InternalVersion);
}

// The game's XML parser reads only the entries of the current language, so the parser and the
// language must be set before this call.
void BuiltinDataComponent::InitDefaultDictionary()
{
    if (!m_DefaultDictionaryTextAsset || m_DefaultDictionaryTextAsset->empty())
    {
        Engine::Log::Info("Default dictionary can not be found or empty.");
        return;
    }
    if (!GameEntry::Localization().ParseData(*m_DefaultDictionaryTextAsset))
    {
        Engine::Log::Warning("Parse default dictionary failure.");
    }
}
} // namespace Quorvane
