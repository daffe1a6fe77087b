#pragma once

#include "engine/scene/Behaviour.h"
#include "framework/localization/Language.h"

#include <array>
#include <string>
#include <string_view>

namespace Engine
{
class UITextTranslator;
}

namespace Quorvane
{
// The language the UI is drawn in. The game writes its texts in Simplified Chinese, and the model,
// the tests and the log keep them so; what the player reads is each text looked up in the current
// language's "Localization/{language}/Dictionaries/UiTexts.xml" (the dictionary XML format, keyed
// by the texts as written), falling back to the text itself. Whenever the dictionary's language
// changes (the launch, the menu's language control) the entries of the new one go into the UI's
// translator; the renderer then draws every text in it.
//
// A behaviour on the framework's root object for the whole process.
class UiTextLanguage final : public Engine::Behaviour
{
  public:
    static constexpr std::string_view DictionaryName = "UiTexts";
    // The languages the game speaks, in the order the menu's control steps through them.
    static constexpr std::array<Framework::Language, 4> Languages{
        Framework::Language::ChineseSimplified, Framework::Language::ChineseTraditional,
        Framework::Language::English, Framework::Language::Korean};

    // Adds the strings of `language` in a dictionary file's text to `translator`. False, with
    // `error`, for text that is no such dictionary, a missing attribute or a duplicate key (strings
    // added so far stay).
    static bool Parse(std::string_view text, Framework::Language language,
                      Engine::UITextTranslator& translator, std::string& error);
    // The player's choice: stored as "Setting.Language", and the dictionary (with its built-in
    // strings) in that language at once.
    static void Choose(Framework::Language language);
    // The language after `language` in Languages (the first after the last, or after any other).
    static Framework::Language Next(Framework::Language language);
    // The language's name in itself, as the menu's control shows it.
    static std::string_view OwnName(Framework::Language language);

    Framework::Language Applied() const { return m_Applied; }

    void Update() override;

  private:
    void Apply(Framework::Language language);

    Framework::Language m_Applied = Framework::Language::Unspecified;
};
} // namespace Quorvane
