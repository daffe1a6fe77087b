/*
 * Settles the language, resource variant, quality level and sound levels before anything else of
 * the game runs, then hands over to the splash procedure. OnEnter does all the work in one pass
 * through the static helpers, which share no members but pass results on through the GameEntry
 * services. The order matters for the first two: the variant is chosen from the language that
 * InitLanguageSettings leaves in the localisation manager.
 */
#include "game/entry/ProcedureLaunch.h"

#include "engine/core/Log.h"
#include "framework/base/BaseService.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/setting/SettingManager.h"
#include "game/data/QualitySettings.h"
#include "game/economy/BuiltinDataComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureSplash.h"
#include "game/entry/SoundExtension.h"
#include "game/hostservices/AdComponent.h"

namespace Quorvane
{
using Framework::Language;

namespace
{
// Also the test for an override: Unspecified is not in the list, so the initial m_LanguageOverride
// counts as no override.
bool IsSupported(Language language)
{
    return language == Language::ChineseSimplified || language == Language::ChineseTraditional ||
           language == Language::English || language == Language::Korean;
}

// Keep in step with IsSupported: a language added there without a case here would get the zh-cn
// resources.
std::string_view VariantOf(Language language)
{
    switch (language)
    {
    case Language::ChineseTraditional:
        return "zh-tw";
    case Language::English:
        return "en-us";
    case Language::Korean:
        return "ko-kr";
    case Language::ChineseSimplified:
    default:
        return "zh-cn";
    }
}
} // namespace

void ProcedureLaunch::OnEnter()
{
    Framework::ProcedureBase::OnEnter();
    GameEntry::BuiltinData().InitBuildInfo();
    InitLanguageSettings(m_LanguageOverride);
    InitCurrentVariant();
    InitQualitySettings();
    InitSoundSettings();
    GameEntry::BuiltinData().InitDefaultDictionary();
    Corvath::AdComponent& ad = GameEntry::Ad();
    ad.Init();
    ad.GetAppType();
}

void ProcedureLaunch::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Framework::ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureSplash>();
}

void ProcedureLaunch::InitLanguageSettings(Language languageOverride)
{
    Framework::BaseService& base = GameEntry::Base();
    // Here the localisation manager keeps the language it has, and neither the stored name nor the
    // override is looked at.
    if (base.EditorResourceMode() && base.EditorLanguage() != Language::Unspecified)
    {
        return;
    }
    Framework::LocalizationManager& localization = GameEntry::Localization();
    Framework::SettingManager& settings = GameEntry::Setting();
    // Later sources overrule earlier ones: current language, stored name, override. With Korean
    // stored and an English override, the process runs in English and the setting still says
    // Korean.
    Language language = localization.GetLanguage();
    const std::string stored = settings.GetString(Constant::Setting::Language);
    if (!stored.empty())
    {
        // A name that is no language keeps the system language.
        if (std::optional<Language> parsed = Framework::LanguageFromString(stored))
        {
            language = *parsed;
        }
    }
    if (IsSupported(languageOverride))
    {
        language = languageOverride;
    }
    // Reached with, say, a French system, nothing stored and no override: English is used and
    // saved, so the next launch finds it in the settings.
    if (!IsSupported(language))
    {
        language = Language::English;
        settings.SetString(Constant::Setting::Language, Framework::LanguageToString(language));
        settings.Save();
    }
    localization.SetLanguage(language);
    Engine::Log::Info("Init language settings complete, current language is '{0}'.",
                      Framework::LanguageToString(language));
}

void ProcedureLaunch::InitCurrentVariant()
{
    if (GameEntry::Base().EditorResourceMode())
    {
        return;
    }
    if (Framework::ResourceManager* resources = GameEntry::Resource())
    {
        resources->SetCurrentVariant(VariantOf(GameEntry::Localization().GetLanguage()));
    }
    Engine::Log::Info("Init current variant complete.");
}

void ProcedureLaunch::InitQualitySettings()
{
    QualitySettings* quality = QualitySettings::Of(GameEntry::App());
    // Without quality settings the model name is empty; a level is still worked out below but
    // applied to nothing.
    const std::string deviceModel = quality != nullptr ? quality->DeviceModel() : std::string();
    const QualityLevelType fallback =
        GameEntry::BuiltinData().DeviceModelConfig().GetDefaultQualityLevel(deviceModel);
    const int level = GameEntry::Setting().GetInt(Constant::Setting::QualityLevel, ToValue(fallback));
    if (quality != nullptr)
    {
        quality->SetQualityLevel(QualityLevelTypeFromValue(level));
    }
    Engine::Log::Info("Init quality settings complete.");
}

void ProcedureLaunch::InitSoundSettings()
{
    using namespace Constant::Setting;
    Framework::SettingManager& settings = GameEntry::Setting();
    Framework::SoundManager* sound = GameEntry::Sound();
    // Mute and volume have separate keys, so a muted group still gets its stored volume.
    SoundExtension::Mute(sound, "Music", settings.GetBool(MusicMuted, false));
    SoundExtension::SetVolume(sound, "Music", settings.GetFloat(MusicVolume, DefaultMusicVolume));
    SoundExtension::Mute(sound, "Sound", settings.GetBool(SoundMuted, false));
    SoundExtension::SetVolume(sound, "Sound", settings.GetFloat(SoundVolume, DefaultSoundVolume));
    SoundExtension::Mute(sound, "UISound", settings.GetBool(UISoundMuted, false));
    SoundExtension::SetVolume(sound, "UISound", settings.GetFloat(UISoundVolume, DefaultUISoundVolume));
    Engine::Log::Info("Init sound settings complete.");
}
} // namespace Quorvane
