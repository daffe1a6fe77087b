#pragma once

#include "framework/localization/Language.h"
#include "framework/procedure/ProcedureBase.h"

namespace Quorvane
{
// The entrance procedure: on enter it prepares the process for the game, in this order: the build
// information, the language (stored "Setting.Language", else the system language; anything but the
// four supported languages becomes English and is stored), the resource variant of that language,
// the quality level (stored "Setting.QualityLevel", else the device model's default), the mute and
// volume of the "Music", "Sound" and "UISound" groups from the settings, the built-in default
// dictionary, and the advert component (Init, then the host's app type). Its first update changes
// to the splash procedure; nothing changes back to it. Owned by the procedure manager.
class ProcedureLaunch final : public Framework::ProcedureBase
{
  public:
    // A language asked for from outside (the command line) wins over the stored and the system one
    // for this process; it is not stored.
    void SetLanguageOverride(Framework::Language language) { m_LanguageOverride = language; }

  protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    static void InitLanguageSettings(Framework::Language languageOverride);
    static void InitCurrentVariant();
    static void InitQualitySettings();
    static void InitSoundSettings();

    Framework::Language m_LanguageOverride = Framework::Language::Unspecified;
};
} // namespace Quorvane
