/*
 * Drives the options form through the buttons, sliders and toggles of its layout and checks each
 * change in up to three places: the live subsystem, the text shown and the stored setting. The
 * OptionsFormTest cases step frames by hand over the fixture, and a form opened by a button is
 * looked up only after a loading frame. The OptionsFormGame cases start the whole game twice on
 * one data folder, so what the second run reads can only come from what the first one wrote there.
 */
#include "game/forms/OptionsForm.h"

#include "engine/app/DisplaySettings.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "framework/base/BaseService.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/SoundGroup.h"
#include "framework/sound/SoundManager.h"
#include "game/data/OptionSettings.h"
#include "game/data/QualitySettings.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureMain.h"
#include "game/forms/MenuForm.h"
#include "game/forms/ResultForm.h"
#include "game/forms/UIExtension.h"
#include "tests/game/forms/MenuFormsFixture.h"
#include "tests/game/support/GameOnFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace Quorvane;
using Engine::Key;

// Walks up from the object to its root and puts each parent's name in front, so an object C under
// B under A gives "A/B/C". The game tests below use it to name a button for the UI driver.
std::string ScenePathOf(const Engine::GameObject& go)
{
    std::string path = go.Name();
    for (const Engine::Transform* t = go.GetTransform().Parent(); t != nullptr; t = t->Parent())
    {
        path = t->GetGameObject().Name() + "/" + path;
    }
    return path;
}

// The options form of the content over the game's forms, with the game's key bindings, display
// mode and quality as the game adds them.
class OptionsFormTest : public ::testing::Test, protected FormTests::MenuFormsFixture
{
  protected:
    OptionsFormTest()
    {
        // The menu fixture registers the layouts of the menu, level and loading forms only, so the
        // options layout has to be added before a test opens the form.
        Assets.SetTemplate(AssetUtility::GetUIFormAsset("OptionsForm"), ReadLayout("OptionsForm"));
        Bindings = &App.AddSubsystem<Engine::InputBindings>(OptionSettings::DefaultBindings());
        Display = &App.AddSubsystem<Engine::DisplaySettings>();
        // A quality subsystem that is already there is kept, so a second one is added only when
        // the lookup finds none.
        if (QualitySettings::Of(App) == nullptr)
        {
            App.AddSubsystem<QualitySettings>();
        }
    }

    OptionsForm* OpenOptions()
    {
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. Each test therefore checks the pointer again before using it.
        auto* form = Open<OptionsForm>(UIFormId::OptionsForm);
        EXPECT_NE(form, nullptr);
        return form;
    }
    // A key as the desktop feeds it: down for a frame, then up.
    void Tap(Key key)
    {
        Engine::InputSystem* input = App.GetSubsystem<Engine::InputSystem>();
        input->KeyDown(key);
        Frame();
        input->KeyUp(key);
        Frame();
    }
    // Clicks the action's key button, lets a frame pass so that the click and the key fall in
    // different frames, then taps the key. A failed ASSERT here leaves only this helper, and the
    // test goes on with its own checks.
    void Rebind(OptionsForm& form, const std::string& action, Key key)
    {
        ASSERT_EQ(Press(form, "Panel/Bindings/" + action + "/Key"), Engine::UIClickResult::Delivered);
        Frame();
        Tap(key);
    }
    // The found binding is dereferenced unchecked, so the action must be one of the default
    // bindings.
    Key KeyOf(const std::string& action) { return Bindings->Find(action)->Key; }

    // Both pointers are set in the constructor and refer to subsystems held by App.
    Engine::InputBindings* Bindings = nullptr;
    Engine::DisplaySettings* Display = nullptr;
    // Built after the base fixture but before this class's constructor body, so it is already in
    // place when the options layout and subsystems are added.
    Engine::LogCapture log;
};

TEST_F(OptionsFormTest, ShowsTheCurrentVolumesAndBindingsWithoutChangingThem)
{
    Framework::SoundGroup* sound = Root.Sound()->GetSoundGroup("Sound");
    // The volume is set on the sound group directly, past the settings. If opening the form wrote
    // its slider's value back, the missing setting checked at the end would exist.
    sound->SetVolume(0.4f);
    OptionsForm* form = OpenOptions();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_FLOAT_EQ(Child(*form, "Panel/Sound/Sound/Slider").GetComponent<Engine::UISlider>()->Value(), 0.4f);
    EXPECT_EQ(Text(*form, "Panel/Bindings/Jump/Key/Text"), "Space");
    EXPECT_EQ(Text(*form, "Panel/Bindings/Jump/Pad/Text"), "A");
    // The label means "none": Store has no pad button by default.
    EXPECT_EQ(Text(*form, "Panel/Bindings/Store/Pad/Text"), "无");
    EXPECT_FALSE(Root.Setting().HasSetting("Setting.SoundVolume")); // shown, not stored
}

TEST_F(OptionsFormTest, AKeyPressedAfterTheBindingsButtonMovesTheActionAndIsStored)
{
    OptionsForm* form = OpenOptions();
    ASSERT_NE(form, nullptr);
    Rebind(*form, "Jump", Key::G);
    EXPECT_EQ(KeyOf("Jump"), Key::G);
    // The form and the bindings each keep a capturing state, and both must have ended, or the next
    // key would still be taken for a binding.
    EXPECT_TRUE(form->CapturingAction().empty());
    EXPECT_FALSE(Bindings->IsCapturing());
    EXPECT_EQ(Text(*form, "Panel/Bindings/Jump/Key/Text"), "G");
    // A second manager loads the same folder from disk, which proves that the binding was written
    // out and not just held in memory.
    Framework::SettingManager saved(SettingsFolder);
    saved.Load();
    // Key and pad are stored together, split by a bar. Only the key changed here, so the default
    // pad button South is kept beside the new G.
    EXPECT_EQ(saved.GetString("Setting.Binding.Jump"), "G|South");
}

TEST_F(OptionsFormTest, AKeyOfAnotherActionIsRefusedAndThatActionNamed)
{
    OptionsForm* form = OpenOptions();
    ASSERT_NE(form, nullptr);
    // J is the default key of Attack1, so Jump must keep Space and Attack1 must keep J.
    Rebind(*form, "Jump", Key::J);
    EXPECT_EQ(KeyOf("Jump"), Key::Space);
    EXPECT_EQ(KeyOf("Attack1"), Key::J);
    // The refusal is shown in two texts: "key already in use" and, apart from it, the display name
    // of the action that holds the key.
    EXPECT_EQ(Text(*form, "Panel/Bindings/Message"), "该键已被占用：");
    EXPECT_EQ(Text(*form, "Panel/Bindings/MessageAction"), "攻击一");
    EXPECT_FALSE(Root.Setting().HasSetting("Setting.Binding.Jump"));
}

TEST_F(OptionsFormTest, EscapeGivesUpTheWaitAndADesktopKeyIsNeverBound)
{
    OptionsForm* form = OpenOptions();
    ASSERT_NE(form, nullptr);
    // Pause is on Escape by default, so the unchanged key alone can't tell a cancel from a
    // binding. The message, "cancelled", is what tells them apart.
    Rebind(*form, "Pause", Key::Escape);
    EXPECT_EQ(KeyOf("Pause"), Key::Escape);
    EXPECT_TRUE(form->CapturingAction().empty());
    EXPECT_EQ(Text(*form, "Panel/Bindings/Message"), "已取消");

    // F11 is turned down with a message of its own, "this key can't be bound", and Pause stays on
    // Escape.
    Rebind(*form, "Pause", Key::F11);
    EXPECT_EQ(KeyOf("Pause"), Key::Escape);
    EXPECT_EQ(Text(*form, "Panel/Bindings/Message"), "此键不可绑定");
}

TEST_F(OptionsFormTest, APadButtonBindsThroughThePadButtonAndResetRestoresTheDefaults)
{
    OptionsForm* form = OpenOptions();
    ASSERT_NE(form, nullptr);
    // One key and one pad button are changed first, so that the reset has to restore both kinds.
    Rebind(*form, "Attack1", Key::L);
    ASSERT_EQ(Press(*form, "Panel/Bindings/Store/Pad"), Engine::UIClickResult::Delivered);
    Frame();
    Engine::InputSystem* input = App.GetSubsystem<Engine::InputSystem>();
    // Like Tap, the pad button is held for one frame and then let go for another.
    input->SetGamepadButton(Engine::GamepadButton::Back, true);
    Frame();
    input->SetGamepadButton(Engine::GamepadButton::Back, false);
    Frame();
    EXPECT_EQ(Bindings->Find("Store")->Pad, Engine::GamepadButton::Back);
    EXPECT_EQ(KeyOf("Attack1"), Key::L);

    ASSERT_EQ(Press(*form, "Panel/Bindings/ResetBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(KeyOf("Attack1"), Key::J);
    // The default of Store has no pad button, so the reset must clear Back and not just replace
    // it.
    EXPECT_EQ(Bindings->Find("Store")->Pad, std::nullopt);
    EXPECT_EQ(Text(*form, "Panel/Bindings/Attack1/Key/Text"), "J");
    Framework::SettingManager saved(SettingsFolder);
    saved.Load();
    // The reset stores the defaults as ordinary entries and doesn't remove them. An action without
    // a pad button ends in a bare bar, as in "B|".
    EXPECT_EQ(saved.GetString("Setting.Binding.Attack1"), "J|West");
    EXPECT_EQ(saved.GetString("Setting.Binding.Store"), "B|");
}

TEST_F(OptionsFormTest, TheDisplayModeIsAskedForAndStoredAndTheQualityStepsWithTheDefaultMarked)
{
    OptionsForm* form = OpenOptions();
    ASSERT_NE(form, nullptr);
    // SetIsOn reaches the form's handler as a click would: the display mode and the stored setting
    // follow without further calls.
    Child(*form, "Panel/Graphics/Fullscreen").GetComponent<Engine::UIToggle>()->SetIsOn(true);
    ASSERT_EQ(Press(*form, "Panel/Graphics/Resolution/Btn"), Engine::UIClickResult::Delivered);
    EXPECT_TRUE(Display->Mode().Fullscreen);
    EXPECT_EQ(Display->Mode().Width, 1600);
    EXPECT_EQ(Text(*form, "Panel/Graphics/Resolution/Btn/Text"), "1600 x 900");
    EXPECT_TRUE(Root.Setting().GetBool(OptionSettings::DisplayFullscreen));
    EXPECT_EQ(Root.Setting().GetInt(OptionSettings::DisplayWidth), 1600);

    // No device model is listed: the device default is the lowest level.
    QualitySettings* quality = QualitySettings::Of(App);
    // Starting from Fantastic makes the next press wrap round to Fastest, which is level 0 and
    // also the device default, so the default mark must show.
    quality->SetQualityLevel(QualityLevelType::Fantastic);
    ASSERT_EQ(Press(*form, "Panel/Graphics/Quality/Btn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(quality->QualityLevel(), QualityLevelType::Fastest);
    // The fallback of -1 keeps a missing entry from passing as the stored level 0.
    EXPECT_EQ(Root.Setting().GetInt(Constant::Setting::QualityLevel, -1), 0);
    EXPECT_EQ(Text(*form, "Panel/Graphics/Quality/Btn/Text"), "最低");
    EXPECT_TRUE(Active(*form, "Panel/Graphics/Quality/Default"));
    // One more step leaves the default level, so the mark must go.
    ASSERT_EQ(Press(*form, "Panel/Graphics/Quality/Btn"), Engine::UIClickResult::Delivered);
    EXPECT_FALSE(Active(*form, "Panel/Graphics/Quality/Default"));
}

TEST_F(OptionsFormTest, TheMusicMuteAgreesWithTheMenusMusicButton)
{
    MenuForm* menu = Open<MenuForm>(UIFormId::MenuForm, &Procedure);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Press(*menu, "OptionsBtn"), Engine::UIClickResult::Delivered);
    // The press only asks for the form; it can be found once loading and a frame have passed.
    LoadAndFrame();
    auto* form = Find<OptionsForm>(UIFormId::OptionsForm);
    ASSERT_NE(form, nullptr);
    auto* mute = Child(*form, "Panel/Sound/Music/Mute").GetComponent<Engine::UIToggle>();
    mute->SetIsOn(true);
    EXPECT_TRUE(Root.Sound()->GetSoundGroup("Music")->Mute());
    Frame();
    // The mute was set in the options while the menu lay below, and its button must show it all
    // the same.
    EXPECT_EQ(Picture(*menu, "MusicBtn"), "music_off");
    ASSERT_EQ(Press(*form, "Panel/CloseBtn"), Engine::UIClickResult::Delivered);
    EXPECT_TRUE(menu->Available()); // back to the menu

    // The menu's button, showing music off, brings it back; the options then read unmuted.
    ASSERT_EQ(Press(*menu, "MusicBtn"), Engine::UIClickResult::Delivered);
    EXPECT_FALSE(Root.Sound()->GetSoundGroup("Music")->Mute());
    EXPECT_TRUE(menu->IsPlayMusic());
    EXPECT_EQ(Picture(*menu, "MusicBtn"), "music_on");
    // The button stopping the music reads as muted in the options.
    ASSERT_EQ(Press(*menu, "MusicBtn"), Engine::UIClickResult::Delivered);
    ASSERT_EQ(Press(*menu, "OptionsBtn"), Engine::UIClickResult::Delivered);
    LoadAndFrame();
    // The first options form was closed, so the form and its toggle are looked up again and the
    // old pointers aren't reused.
    form = Find<OptionsForm>(UIFormId::OptionsForm);
    ASSERT_NE(form, nullptr);
    mute = Child(*form, "Panel/Sound/Music/Mute").GetComponent<Engine::UIToggle>();
    EXPECT_TRUE(mute->IsOn());
    // Unmuting in the options also starts the music that the menu's button had stopped.
    mute->SetIsOn(false);
    EXPECT_TRUE(menu->IsPlayMusic());
}

TEST_F(OptionsFormTest, ThePauseOffersTheOptionsWhichCloseBackToItStillPaused)
{
    ProcedureMain procedure{ProcedureMain::Desc{}};
    auto* result = Open<ResultForm>(UIFormId::ResultForm, Engine::UserData(&procedure));
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(Active(*result, "Panel/OptionsBtn")); // the end of a run offers no options
    // The form was opened without a pause, so the flag is raised while it is open. The 1.5 seconds
    // then outlast the delay of about one second before the speed drops to 0.
    procedure.IsGamePause = true;
    Seconds(1.5f);
    ASSERT_EQ(Root.Base().GameSpeed(), 0.0f);
    ASSERT_TRUE(Active(*result, "Panel/OptionsBtn"));
    ASSERT_EQ(Press(*result, "Panel/OptionsBtn"), Engine::UIClickResult::Delivered);
    LoadAndFrame();
    auto* form = Find<OptionsForm>(UIFormId::OptionsForm);
    ASSERT_NE(form, nullptr);
    // Frames still run at speed 0, but a fade in game time would not move. The form must therefore
    // be fully opaque and take clicks without one.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(form->GetGameObject().GetComponent<Engine::CanvasGroup>()->Alpha,
                    1.0f); // no fade at speed 0
    EXPECT_EQ(Press(*form, "Panel/Sound/Sound/Mute"), Engine::UIClickResult::Delivered);
    EXPECT_TRUE(Root.Sound()->GetSoundGroup("Sound")->Mute());

    ASSERT_EQ(Press(*form, "Panel/CloseBtn"), Engine::UIClickResult::Delivered);
    Frame();
    EXPECT_EQ(Find<OptionsForm>(UIFormId::OptionsForm), nullptr);
    EXPECT_TRUE(result->Available());
    // Closing the options must not end the pause: the flag stays set and the speed stays 0.
    EXPECT_TRUE(procedure.IsGamePause);
    EXPECT_EQ(Root.Base().GameSpeed(), 0.0f);
}

// ---- the real game on a data folder ------------------------------------------------------------

OptionsForm* OptionsOfTheMenu(GameTests::GameOnFolder& game)
{
    // Looks the form up anew at each call, because it doesn't exist until it is loaded. The cast
    // gives null for a missing form as well as for one of another type.
    auto menu = []
    { return dynamic_cast<MenuForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::MenuForm)); };
    if (!game.RunUntil([&] { return menu() != nullptr; }, 20.0f))
    {
        return nullptr;
    }
    // The condition is never true, so this simply runs the game for the full half second.
    game.RunUntil([] { return false; }, 0.5f); // faded in
    Engine::UIDriver::PressButton(*game.App, ScenePathOf(menu()->GetGameObject()) + "/OptionsBtn");
    auto options = []
    { return dynamic_cast<OptionsForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::OptionsForm)); };
    // The result can be ignored: after a timeout the lookup below returns null, which the callers
    // assert on.
    game.RunUntil([&] { return options() != nullptr; }, 2.0f);
    return options();
}

TEST(OptionsFormGame, AVolumeSetInTheOptionsIsHeardAtOnceAndAfterARestart)
{
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("quorvane-options-" + std::to_string(::getpid()));
    // Settings left in a folder of the same name would leak into the first run, so it is emptied
    // before the start. The process id in the name keeps test runs side by side apart.
    std::filesystem::remove_all(folder);
    {
        // The braces end the first game before the second starts on the same folder.
        GameTests::GameOnFolder game(folder, std::nullopt);
        ASSERT_TRUE(game.Started);
        OptionsForm* form = OptionsOfTheMenu(game);
        ASSERT_NE(form, nullptr);
        form->GetGameObject()
            .Find("Panel/Sound/Sound/Slider")
            ->GetComponent<Engine::UISlider>()
            ->SetValue(0.25f);
        form->GetGameObject()
            .Find("Panel/Sound/UISound/Mute")
            ->GetComponent<Engine::UIToggle>()
            ->SetIsOn(true);
        // Read from the running sound groups with no frame in between, so the change must take
        // effect at once.
        EXPECT_FLOAT_EQ(GameEntry::Sound()->GetSoundGroup("Sound")->Volume(), 0.25f);
        EXPECT_TRUE(GameEntry::Sound()->GetSoundGroup("UISound")->Mute());
    }
    {
        GameTests::GameOnFolder game(folder, std::nullopt);
        ASSERT_TRUE(game.Started);
        OptionsForm* form = OptionsOfTheMenu(game);
        ASSERT_NE(form, nullptr);
        EXPECT_FLOAT_EQ(GameEntry::Sound()->GetSoundGroup("Sound")->Volume(), 0.25f);
        EXPECT_TRUE(GameEntry::Sound()->GetSoundGroup("UISound")->Mute());
        // The form must show the restored volume too, not just the sound group hold it.
        EXPECT_FLOAT_EQ(
            form->GetGameObject().Find("Panel/Sound/Sound/Slider")->GetComponent<Engine::UISlider>()->Value(),
            0.25f);
    }
    std::filesystem::remove_all(folder);
}

TEST(OptionsFormGame, AKeyBindingAndTheDisplayModeChosenThereAreTheGamesAfterARestart)
{
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("quorvane-options-keys-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        GameTests::GameOnFolder game(folder, std::nullopt);
        ASSERT_TRUE(game.Started);
        OptionsForm* form = OptionsOfTheMenu(game);
        ASSERT_NE(form, nullptr);
        // Calls the button's handler directly. The short run after it lets the wait for a key
        // begin before L goes down.
        form->OnBindKeyBtnClick("Attack2");
        game.RunUntil([] { return false; }, 0.1f);
        Engine::InputSystem* input = game.App->GetSubsystem<Engine::InputSystem>();
        input->KeyDown(Key::L);
        game.RunUntil([] { return false; }, 0.05f);
        input->KeyUp(Key::L);
        // One step of the resolution leads to the 1600 wide mode that the second run expects.
        form->OnResolutionBtnClick();
        EXPECT_EQ(Engine::InputBindings::Of(*game.App)->Find("Attack2")->Key, Key::L);
    }
    {
        // Capturing starts before the game does, so that messages logged while the settings are
        // loaded are seen as well.
        Engine::LogCapture log;
        GameTests::GameOnFolder game(folder, std::nullopt);
        ASSERT_TRUE(game.Started);
        EXPECT_EQ(Engine::InputBindings::Of(*game.App)->Find("Attack2")->Key, Key::L);
        EXPECT_EQ(Engine::DisplaySettings::Of(*game.App)->Mode().Width, 1600);
        for (const Engine::LogLine& line : log.Lines())
        {
            // A stored binding must be read back without a log line that names its setting, such
            // as a complaint about its value.
            EXPECT_EQ(line.Text.find("Setting.Binding"), std::string::npos) << line.Text;
        }
    }
    std::filesystem::remove_all(folder);
}
} // namespace
