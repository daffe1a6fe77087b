/*
 * Checks that key bindings and the display mode survive being stored and read back, and that
 * stored bindings which can't be used give way to defaults. A restart is imitated by opening a
 * second SettingManager on the same folder and loading into fresh objects, so values must have
 * reached the disk to be found. Bad input is planted as raw setting strings before LoadBindings
 * runs.
 */
#include "game/data/OptionSettings.h"

#include "engine/core/Log.h"
#include "framework/setting/SettingManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{
using Engine::GamepadButton;
using Engine::Key;
using Quorvane::OptionSettings;

struct OptionSettingsTest : ::testing::Test
{
    // The process id keeps test processes that run at the same time out of each other's folder. It
    // must be declared before Settings, which is built from it.
    std::filesystem::path Folder = std::filesystem::path(::testing::TempDir()) /
                                   ("quorvane-options-settings-" + std::to_string(::getpid()));
    Framework::SettingManager Settings{Folder};
    Engine::InputBindings Bindings{OptionSettings::DefaultBindings()};
    Engine::LogCapture Log;

    ~OptionSettingsTest() override { std::filesystem::remove_all(Folder); }

    // Matches part of a warning's text, so tests can look for a setting key without fixing the
    // full wording.
    bool Warned(const std::string& text) const
    {
        for (const Engine::LogLine& line : Log.Lines())
        {
            if (line.Level == Engine::LogLevel::Warning && line.Text.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
};

TEST_F(OptionSettingsTest, BindingsSavedAreReadBackAfterARestart)
{
    // K still belongs to Attack2, so the bind is refused. Once Attack2 moves to L the same call
    // succeeds.
    ASSERT_TRUE(Bindings.BindKey("Attack1", Key::K).Result == Engine::InputBindings::BindResult::Conflict);
    ASSERT_TRUE(Bindings.BindKey("Attack2", Key::L).Ok());
    ASSERT_TRUE(Bindings.BindKey("Attack1", Key::K).Ok()); // free now
    ASSERT_TRUE(Bindings.BindPad("Store", GamepadButton::Back).Ok());
    OptionSettings::SaveBindings(Bindings, Settings);

    Framework::SettingManager reread(Folder);
    reread.Load();
    Engine::InputBindings restarted(OptionSettings::DefaultBindings());
    OptionSettings::LoadBindings(restarted, reread);
    EXPECT_EQ(restarted.Find("Attack1")->Key, Key::K);
    EXPECT_EQ(restarted.Find("Attack2")->Key, Key::L);
    EXPECT_EQ(restarted.Find("Store")->Pad, GamepadButton::Back);
    // An action that was not rebound still has its default after the reload.
    EXPECT_EQ(restarted.Find("Jump")->Key, Key::Space);
    EXPECT_TRUE(Log.Lines().empty());
}

struct BadValue
{
    const char* Stored;
};

class OptionSettingsBadValue : public OptionSettingsTest, public ::testing::WithParamInterface<BadValue>
{
};

TEST_P(OptionSettingsBadValue, IsIgnoredWithAWarningNamingItsKey)
{
    Settings.SetString("Setting.Binding.Jump", GetParam().Stored);
    // The key stands before the bar and the pad button after it. This entry shows that one
    // unreadable binding does not cost the others.
    Settings.SetString("Setting.Binding.Skill1", "4|");
    OptionSettings::LoadBindings(Bindings, Settings);
    EXPECT_EQ(Bindings.Find("Jump")->Key, Key::Space);
    EXPECT_EQ(Bindings.Find("Jump")->Pad, GamepadButton::South);
    EXPECT_EQ(Bindings.Find("Skill1")->Key, Key::Digit4); // the readable one is kept
    EXPECT_TRUE(Warned("Setting.Binding.Jump")) << GetParam().Stored;
}

// Among these are a value with no bar, a key name and a pad name that aren't recognised, and F1,
// which is refused as a key for Jump.
INSTANTIATE_TEST_SUITE_P(Values, OptionSettingsBadValue,
                         ::testing::Values(BadValue{""}, BadValue{"Space"}, BadValue{"Spacebar|South"},
                                           BadValue{"Space|Trigger"}, BadValue{"F1|South"}));

TEST_F(OptionSettingsTest, StoredBindingsThatShareAKeyGiveWayToTheDefaults)
{
    // J is already the default key of Attack1, so this well-formed value clashes with it, and both
    // actions end up on their defaults.
    Settings.SetString("Setting.Binding.Jump", "J|South");
    OptionSettings::LoadBindings(Bindings, Settings);
    EXPECT_EQ(Bindings.Find("Jump")->Key, Key::Space);
    EXPECT_EQ(Bindings.Find("Attack1")->Key, Key::J);
    // Only the common prefix is matched, leaving open which of the clashing actions the warning
    // names.
    EXPECT_TRUE(Warned("Setting.Binding."));
}

TEST_F(OptionSettingsTest, TheDisplayModeIsStoredAndReadBack)
{
    Engine::DisplaySettings display;
    display.SetMode({1920, 1080, true, false});
    OptionSettings::SaveDisplay(display, Settings);
    Framework::SettingManager reread(Folder);
    reread.Load();
    Engine::DisplaySettings restarted;
    OptionSettings::LoadDisplay(restarted, reread);
    EXPECT_EQ(restarted.Mode(), (Engine::DisplayMode{1920, 1080, true, false}));
}
} // namespace
