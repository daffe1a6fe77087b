/*
 * Checks that a stored value comes back exactly as it was set, or is refused with a warning while
 * the old value stays. The round trip sends a table of values through Put, a save, a fresh load
 * and ExpectSame, which compares by type. The later tests start from a file with values the store
 * can not read as asked: these are written back as they were, and the whole file is copied aside
 * before a save first replaces any of them. Log captures count the warnings that go with each
 * case.
 */
#include "engine/core/Log.h"
#include "framework/setting/SettingManager.h"
#include "tests/framework/setting/SettingTestFolder.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Framework::SettingManager;

using Value = std::variant<bool, int, float, std::string>;

// Picks the setter by the type held in the variant, at compile time for each alternative, so a
// bool never ends up in SetInt by conversion. Each setter must return true; a refused value fails
// here and not only at the later comparison.
void Put(SettingManager& settings, const std::string& key, const Value& value)
{
    std::visit(
        [&](const auto& v)
        {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                EXPECT_TRUE(settings.SetBool(key, v)) << key;
            else if constexpr (std::is_same_v<T, int>)
                EXPECT_TRUE(settings.SetInt(key, v)) << key;
            else if constexpr (std::is_same_v<T, float>)
                EXPECT_TRUE(settings.SetFloat(key, v)) << key;
            else
                EXPECT_TRUE(settings.SetString(key, v)) << key;
        },
        value);
}

void ExpectSame(const SettingManager& settings, const std::string& key, const Value& value)
{
    ASSERT_TRUE(settings.HasSetting(key)) << key;
    std::visit(
        [&](const auto& v)
        {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                EXPECT_EQ(settings.GetBool(key, !v), v) << key;
            else if constexpr (std::is_same_v<T, int>)
                EXPECT_EQ(settings.GetInt(key, v ^ 1), v) << key;
            else if constexpr (std::is_same_v<T, float>)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(settings.GetFloat(key, 7.0f)),
                          std::bit_cast<std::uint32_t>(v))
                    << key << " = " << v;
            else
                EXPECT_EQ(settings.GetString(key, "?"), v) << key;
        },
        value);
}

// Covers limits, signs, long text, escapes and unusual keys, the empty key included. Strings with
// a zero byte are built with an explicit length, as in std::string("a\0b", 3); without it they
// would end at the first zero and test nothing. A key or value added here must stay unique and
// must differ from the defaults in ExpectSame.
TEST(SettingStoreFidelity, EveryKindOfValueAtItsLimitsLoadsBackAsTheSameValue)
{
    const std::string longText(200000, 'q');
    const std::vector<std::pair<std::string, Value>> cases = {
        {"Setting.True", true},
        {"Setting.False", false},
        {"Setting.IntMin", INT_MIN},
        {"Setting.IntMax", INT_MAX},
        {"Setting.Zero", 0},
        {"Setting.FloatMax", FLT_MAX},
        {"Setting.FloatLowest", -FLT_MAX},
        {"Setting.FloatMin", FLT_MIN},
        {"Setting.FloatDenormal", std::numeric_limits<float>::denorm_min()},
        {"Setting.MinusZero", -0.0f},
        {"Setting.Tenth", 0.1f},
        {"Setting.Third", 1.0f / 3.0f},
        {"Setting.Whole", 1000.0f},
        {"Setting.BigWhole", 16777216.0f},
        {"Setting.Tiny", 1e-30f},
        {"Setting.MusicVolume", 0.3f},
        {"Setting.Empty", std::string()},
        {"Setting.Long", longText},
        {"Setting.Language", std::string("ChineseSimplified 简体中文 🀄")},
        {"Setting.Escapes", std::string("quote \" backslash \\ newline \n tab \t bell \a", 42)},
        {"Setting.Nul", std::string("a\0b", 3)},
        {"", 1},
        {"key with spaces and \"quotes\"", 2},
        {"ключ/路径\\Level9002", 3},
        {"\t\n", 4},
        {std::string("nul\0key", 7), 5},
    };
    SettingTestFolder folder;
    {
        SettingManager settings(folder.Path());
        for (const auto& [key, value] : cases)
        {
            Put(settings, key, value);
        }
        ASSERT_TRUE(settings.Save());
    }
    // Twice through the file: a value that drifts on its way out or back shows on either pass.
    for (int pass = 0; pass < 2; ++pass)
    {
        Engine::LogCapture log;
        SettingManager settings(folder.Path());
        ASSERT_TRUE(settings.Load());
        // The first pass finds the 26 cases alone. It then saves Setting.Touch with them, so the
        // second pass finds 27, and its values have been written, read, written and read again.
        EXPECT_EQ(settings.Count(), static_cast<int>(cases.size()) + pass);
        for (const auto& [key, value] : cases)
        {
            ExpectSame(settings, key, value);
        }
        // A value that was skipped on load or read as the wrong type would have left a warning.
        EXPECT_TRUE(log.Lines().empty());
        settings.SetInt("Setting.Touch", pass); // a change, so the save rewrites every value
        ASSERT_TRUE(settings.Save());
    }
}

// Each setter must return false, log its own warning once and leave the store as it was. The text
// cases are a lead byte without its continuation, a form longer than needed and a surrogate, all
// of which UTF-8 forbids.
TEST(SettingStoreFidelity, AValueThatCouldNotComeBackTheSameIsRefusedAndTheOldOneKept)
{
    struct Case
    {
        const char* Name;
        std::function<bool(SettingManager&)> Set;
        std::string Warning;
    };
    const std::vector<Case> cases = {
        {"NaN", [](SettingManager& s) { return s.SetFloat("V", std::numeric_limits<float>::quiet_NaN()); },
         "Setting 'V' can not be stored: nan is not a finite number."},
        {"infinity",
         [](SettingManager& s) { return s.SetFloat("V", std::numeric_limits<float>::infinity()); },
         "Setting 'V' can not be stored: inf is not a finite number."},
        {"minus infinity",
         [](SettingManager& s) { return s.SetFloat("V", -std::numeric_limits<float>::infinity()); },
         "Setting 'V' can not be stored: -inf is not a finite number."},
        {"a broken UTF-8 text", [](SettingManager& s) { return s.SetString("V", "caf\xC3"); },
         "Setting 'V' can not be stored: its text is not valid UTF-8."},
        {"an overlong UTF-8 form", [](SettingManager& s) { return s.SetString("V", "\xC0\xAF"); },
         "Setting 'V' can not be stored: its text is not valid UTF-8."},
        {"a surrogate", [](SettingManager& s) { return s.SetString("V", "\xED\xA0\x80"); },
         "Setting 'V' can not be stored: its text is not valid UTF-8."},
        {"a broken UTF-8 key", [](SettingManager& s) { return s.SetInt("V\xFF", 1); },
         "A setting can not be stored: its key is not valid UTF-8."},
    };
    for (const Case& c : cases)
    {
        SettingTestFolder folder;
        SettingManager settings(folder.Path());
        settings.SetFloat("V", 0.5f);
        // Saving makes the store clean first, so the dirty check below shows whether the refused
        // call marked a change.
        settings.Save();
        Engine::LogCapture log;
        EXPECT_FALSE(c.Set(settings)) << c.Name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, c.Warning), 1) << c.Name;
        EXPECT_EQ(settings.GetFloat("V"), 0.5f) << c.Name;
        EXPECT_FALSE(settings.IsDirty()) << c.Name;
    }
}

// A player's file with values the store can not hold as they are.
const char* const PlayersFile = R"({
  "Setting.PlayerCoin": "5000",
  "Setting.Level9002": true,
  "Setting.Big": 99999999999,
  "Setting.Null": null,
  "Setting.List": [1, 2],
  "Setting.Huge": 1e300
})";

// Load succeeds although four values are skipped, each with one warning: 99999999999 is above
// INT_MAX, 1e300 is above FLT_MAX, and null and a list have no matching type. The skipped values
// stay out of reach of the getters but still belong to the next save.
TEST(SettingStoreFidelity, ValuesThatDidNotLoadAreNamedWithTheirFileAndWrittenBackUntouched)
{
    SettingTestFolder folder;
    const fs::path file = folder.Path() / "settings.json";
    SettingTestFolder::Write(file, PlayersFile);
    Engine::LogCapture log;
    SettingManager settings(folder.Path());
    ASSERT_TRUE(settings.Load());
    for (const auto& [key, why] : std::vector<std::pair<std::string, std::string>>{
             {"Setting.Big", "is out of the range of an int"},
             {"Setting.Null", "has a value of an unsupported type"},
             {"Setting.List", "has a value of an unsupported type"},
             {"Setting.Huge", "is out of the range of a float"}})
    {
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Setting '" + key + "' in '" + file.string() + "' " +
                                                           why + " and was skipped; it is kept as it is."),
                  1)
            << key;
    }
    // The text "5000" loads without trouble as a string, so it is not among the warnings above.
    // Only reading it as an int warns and gives the default, and the number in the text is not
    // converted.
    EXPECT_EQ(settings.GetInt("Setting.PlayerCoin", 1000), 1000);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Setting 'Setting.PlayerCoin' in '" + file.string() +
                                                       "' is not an int; the default is used."),
              1);

    // Another value changes; the ones that did not load go back as they were, and no copy is needed.
    settings.SetBool("Setting.Level9003", true);
    ASSERT_TRUE(settings.Save());
    // Both texts are parsed before comparing, so order and spacing may differ while each value
    // must be equal in type and content.
    const nlohmann::json saved = nlohmann::json::parse(SettingTestFolder::Read(file));
    const nlohmann::json before = nlohmann::json::parse(PlayersFile);
    for (const char* key :
         {"Setting.PlayerCoin", "Setting.Big", "Setting.Null", "Setting.List", "Setting.Huge"})
    {
        EXPECT_EQ(saved.at(key), before.at(key)) << key;
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "settings.json.kept-1"));
}

// A value that could not be used may still matter to the player, so its loss needs a copy of the
// file first. In the first case the read gives the default 1000 and the store writes 1010 over
// "5000"; the other cases replace or remove skipped values.
TEST(SettingStoreFidelity, BeforeASaveOverwritesAValueThatDidNotLoadThePlayersFileIsKeptOnce)
{
    struct Case
    {
        const char* Name;
        std::function<void(SettingManager&)> Overwrite;
    };
    const std::vector<Case> cases = {
        {"a misread value set anew", [](SettingManager& s)
         { s.SetInt("Setting.PlayerCoin", s.GetInt("Setting.PlayerCoin", 1000) + 10); }},
        {"a skipped value set anew", [](SettingManager& s) { s.SetInt("Setting.Big", 7); }},
        {"a skipped value removed", [](SettingManager& s) { s.RemoveSetting("Setting.Null"); }},
        {"everything removed", [](SettingManager& s) { s.RemoveAllSettings(); }},
    };
    for (const Case& c : cases)
    {
        SettingTestFolder folder;
        const fs::path file = folder.Path() / "settings.json";
        SettingTestFolder::Write(file, PlayersFile);
        SettingManager settings(folder.Path());
        // Takes the warnings of the load, so the second capture starts with those of the overwrite
        // and the save.
        Engine::LogCapture quiet;
        ASSERT_TRUE(settings.Load());
        Engine::LogCapture log;
        c.Overwrite(settings);
        ASSERT_TRUE(settings.Save()) << c.Name;
        const fs::path kept = folder.Path() / "settings.json.kept-1";
        // The copy is compared as raw text, not as parsed JSON: it has to be the file from before
        // this save, byte for byte.
        EXPECT_EQ(SettingTestFolder::Read(kept), PlayersFile) << c.Name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                                 "Settings file '" + file.string() + "' holds values that did not load"))
            << c.Name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "copied to '" + kept.string() + "'")) << c.Name;

        // Once: later saves of the same session overwrite no further player values.
        settings.SetInt("Setting.Big", 8);
        // In some cases this is the first time one of these two values is replaced; after
        // Setting.Big was set anew, for example, the coins were still "5000" in the file. No
        // second copy is needed even then, because kept-1 holds the complete file.
        settings.SetInt("Setting.PlayerCoin", 1);
        ASSERT_TRUE(settings.Save());
        EXPECT_FALSE(fs::exists(folder.Path() / "settings.json.kept-2")) << c.Name;
    }
}
} // namespace
