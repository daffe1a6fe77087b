/*
 * Sends key and pad presses to the game's menus and checks which button has the focus, which form
 * is on top and what the game does in answer. The first tests open single forms in a fixture and
 * hand presses straight to the control bindings. The later ones run the game from its launch and
 * mix presses with frames, because layouts load, forms close and the stick repeats only as frames
 * pass. Both go through the MenuNavigation belonging to the app, which names the top form and
 * holds the focus navigator.
 */
#include "app/MenuNavigation.h"

#include "app/ControlBindings.h"
#include "app/ScriptedInput.h"
#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISelectable.h"
#include "engine/ui/UIText.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/SoundGroup.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIForm.h"
#include "game/data/OptionSettings.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureMain.h"
#include "game/entry/ProcedureMenu.h"
#include "game/forms/LevelForm.h"
#include "game/forms/OptionsForm.h"
#include "game/forms/ResultForm.h"
#include "game/forms/StoreForm.h"
#include "game/forms/StoreItem.h"
#include "game/forms/TipsForm.h"
#include "game/forms/TipsSmallForm.h"
#include "game/forms/UIExtension.h"
#include "game/hud/GameForm.h"
#include "tests/game/entry/StartupFixture.h"
#include "tests/game/forms/GameFormsFixture.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using namespace Quorvane;
using Engine::GamepadButton;
using Engine::Key;

// The game's forms with the desktop's key table, keys sent the way the window sends them.
class MenuNavigationTest : public ::testing::Test, protected FormTests::GameFormsFixture
{
  protected:
    // The result tells whether the press was taken, so a test can tell a handled key from one that
    // had no use.
    bool KeyDown(Key key) { return bindings.OnKeyDown(App, key); }
    bool PadDown(GamepadButton button) { return bindings.OnPadButtonDown(App, button); }

    // The app type and the platform are set before the form is opened, and the padlock tests count
    // on both being in place by then.
    GameForm* OpenLockedGameForm()
    {
        Host->SetAppType(1); // a paid build on an ordinary channel shows the padlocks
        Engine::TemplateContext context(App, "test");
        Platform->Deserialize(nlohmann::json{{"CurrentPlatformType", ToValue(PlatformType::Vivo)}}, context);
        GameForm* form = Open<GameForm>(UIFormId::GameForm);
        EXPECT_NE(form, nullptr);
        return form;
    }

    App::ControlBindings bindings;
    Engine::LogCapture log;
};

TEST_F(MenuNavigationTest, EnterPressesTheSureButtonOfAnOpenPrompt)
{
    EXPECT_FALSE(KeyDown(Key::Enter)); // nothing open: Enter does nothing
    auto* tips = Open<TipsForm>(UIFormId::TipsForm);
    ASSERT_NE(tips, nullptr);
    int sure = 0;
    int cancel = 0;
    tips->Refresh(
        "解锁生存模式?", "看视频", [&] { ++sure; }, "算了", [&] { ++cancel; });
    EXPECT_TRUE(KeyDown(Key::Enter));
    EXPECT_EQ(sure, 1);
    EXPECT_EQ(cancel, 0);
    // The callback has run by now, but the prompt leaves with a fade, so time has to pass before
    // it stops being available.
    Seconds(0.5f);
    EXPECT_FALSE(tips->Available()); // faded out as after a click
}

TEST_F(MenuNavigationTest, EscapeCancelsThePromptOnTopInsteadOfPausing)
{
    GameForm* form = OpenLockedGameForm();
    ASSERT_NE(form, nullptr);
    int pauses = 0;
    // A further listener on the real pause button counts its clicks, which shows whether Escape
    // got as far as the button.
    Child(*form, "PauseBtn").GetComponent<Engine::UIButton>()->OnClick.AddListener([&pauses] { ++pauses; });
    auto* small = Open<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(small, nullptr);
    int sure = 0;
    int cancel = 0;
    small->Refresh(
        "是否要解锁技能[惊雷斩]?", "解锁", [&] { ++sure; }, [&] { ++cancel; });
    // Checked before the press, so that the null further down is known to come from the prompt's
    // closing.
    ASSERT_NE(App::MenuNavigation::Of(App).TopForm(), nullptr);

    EXPECT_TRUE(KeyDown(Key::Escape));
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(sure, 0);
    EXPECT_EQ(pauses, 0);
    // No time is run first: this prompt stops being available as soon as it is cancelled.
    EXPECT_FALSE(small->Available());

    // With no prompt left Esc pauses as before.
    EXPECT_EQ(App::MenuNavigation::Of(App).TopForm(), nullptr);
    EXPECT_TRUE(KeyDown(Key::Escape));
    EXPECT_EQ(pauses, 1);
}

TEST_F(MenuNavigationTest, ThePadsAButtonConfirmsToo)
{
    auto* small = Open<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(small, nullptr);
    int sure = 0;
    // No cancel callback is given, and confirming has to work without one.
    small->Refresh(
        "提示", "确定", [&] { ++sure; }, nullptr);
    EXPECT_TRUE(PadDown(GamepadButton::South));
    EXPECT_EQ(sure, 1);
}

TEST_F(MenuNavigationTest, ThePromptOfTheHigherGroupIsTheOneOnTop)
{
    GameForm* form = OpenLockedGameForm();
    ASSERT_NE(form, nullptr);
    auto* small = Open<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(small, nullptr);
    Framework::UIForm* top = App::MenuNavigation::Of(App).TopForm();
    ASSERT_NE(top, nullptr);
    // Open hands back the form's logic, so the logic is what gets compared with the form on top.
    EXPECT_EQ(top->Logic(), small);
}

TEST_F(MenuNavigationTest, TheKeyOfALockedTransformationOpensItsOfferWhichEnterAccepts)
{
    GameForm* form = OpenLockedGameForm();
    ASSERT_NE(form, nullptr);
    // The rest depends on the padlock being shown: once it is gone, as at the end of this test, E
    // is no longer taken here.
    ASSERT_TRUE(Child(*form, "FlyBtn2/Unlock").ActiveInHierarchy());
    EXPECT_TRUE(KeyDown(Key::E));
    // The state changes with the key press itself, while the prompt has to load and open over the
    // next frames before Find can return it.
    EXPECT_EQ(form->UnlockState(), 3);
    LoadAndFrame(); // the prompt's layout, then its opened event
    Frame();
    auto* prompt = Find<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(Child(*prompt, "Panel/TipsText").GetComponent<Engine::UIText>()->Text(),
              "是否要解锁技能[装甲变身]?");

    EXPECT_TRUE(KeyDown(Key::Enter));
    EXPECT_EQ(Host->RewardRequests(),
              (std::vector<std::string>{"Setting.Deformation"})); // the video was asked for
    // Once unlocked, E is the transformation's own key again.
    form->UnlockDeformation();
    Seconds(0.5f);
    EXPECT_FALSE(Child(*form, "FlyBtn2/Unlock").ActiveInHierarchy());
    EXPECT_FALSE(KeyDown(Key::E));
}

TEST_F(MenuNavigationTest, APadlockFollowsItsActionsReboundKey)
{
    // The rebinding is in place before the form opens or a key goes down. E must then do nothing,
    // because the padlock goes by the action Transform2 and not by a fixed key.
    auto& rebound = App.AddSubsystem<Engine::InputBindings>(OptionSettings::DefaultBindings());
    ASSERT_TRUE(rebound.BindKey("Transform2", Key::T).Ok());
    GameForm* form = OpenLockedGameForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(KeyDown(Key::E));
    // Rules out that E had already set the state, so the 3 below can only come from T.
    EXPECT_NE(form->UnlockState(), 3);
    EXPECT_TRUE(KeyDown(Key::T));
    EXPECT_EQ(form->UnlockState(), 3);
}
} // namespace

namespace
{
using namespace Quorvane;
using Engine::GamepadButton;

// The real game from its launch, driven by pad buttons and the stick the way the window feeds them.
struct PadGame
{
    PadGame()
    {
        EXPECT_TRUE(Game.Create());
        // The result is dropped: the call is made for its effect, before the first frame runs.
        App::MenuNavigation::Of(Game.App);
    }
    Engine::InputSystem& Input() { return *Game.App.GetSubsystem<Engine::InputSystem>(); }
    App::MenuNavigation& Navigation() { return App::MenuNavigation::Of(Game.App); }
    // One whole press: the input state goes down, the bindings are told, one frame runs with the
    // button held and one with it released. Without the release the button would still count as
    // down at its next press. Every call therefore moves the game on by two frames.
    void Pad(GamepadButton button)
    {
        Input().SetGamepadButton(button, true);
        bindings.OnPadButtonDown(Game.App, button);
        Game.Frame();
        Input().SetGamepadButton(button, false);
        Game.Frame();
    }
    std::string Focused()
    {
        const Engine::UISelectable* focused = Navigation().Navigator().Focused();
        // With nothing focused this gives an empty string, so a comparison with a button's name
        // fails in the ordinary way instead of following a null pointer.
        return focused != nullptr ? focused->GetGameObject().Name() : std::string();
    }
    // Keeps the navigator's own order, which lets a test check the sequence as well as the
    // content.
    std::vector<std::string> Reachable()
    {
        std::vector<std::string> names;
        for (Engine::UISelectable* s : Navigation().Navigator().Reachable())
        {
            names.push_back(s->GetGameObject().Name());
        }
        return names;
    }
    // The menu, then the level select opened from it by the pad.
    LevelForm* OpenLevelSelect()
    {
        EXPECT_TRUE(Game.RunUntil<ProcedureMenu>());
        Game.Frame(3); // the menu's layout loads
        // Works because the start button has the focus when the menu comes up. The frames after it
        // give the level select time to open.
        Pad(GamepadButton::South);
        Game.Frame(3);
        return Form<LevelForm>(UIFormId::LevelForm);
    }
    Engine::UISelectable& Selectable(const Framework::UIFormLogic& form, const std::string& path)
    {
        Engine::GameObject* go = form.GetGameObject().Find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go->GetComponent<Engine::UISelectable>();
    }
    template <typename TForm> TForm* Form(UIFormId id)
    {
        // A form that isn't open and a form of another type both come back as null, which is how
        // the tests see that a form has closed.
        return dynamic_cast<TForm*>(UIExtension::GetUIForm(GameEntry::UI(), id));
    }

    GameTests::StartupFixture Game;
    App::ControlBindings bindings;
};

TEST(MenuNavigationRun, ALevelIsChosenAndStartedFromTheMenuWithThePadAlone)
{
    Engine::LogCapture log;
    PadGame pad;
    ASSERT_TRUE(pad.Game.RunUntil<ProcedureMenu>());
    pad.Game.Frame(3); // the menu's layout loads
    pad.Game.Root.Setting().SetBool(Constant::Setting::LevelKey(9002), true);
    EXPECT_EQ(pad.Focused(), "StartBtn");
    pad.Pad(GamepadButton::South);
    pad.Game.Frame(3);
    auto* levels = pad.Form<LevelForm>(UIFormId::LevelForm);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(pad.Focused(), "EnterBtn");

    // Up to the levels and left along their top row, by the d-pad, then by the stick.
    pad.Pad(GamepadButton::DpadUp);
    EXPECT_EQ(pad.Focused(), "Level9009");
    pad.Pad(GamepadButton::DpadUp);
    EXPECT_EQ(pad.Focused(), "Level9004");
    // Unlike a press through Pad, the stick stays where it is put until it is set back to zero
    // below, so this one push gives a first step and then a repeat.
    pad.Input().SetGamepadAxis(Engine::GamepadAxis::LeftX, -0.9f);
    pad.Game.Frame(); // at once
    EXPECT_EQ(pad.Focused(), "Level9003");
    // The delay in seconds divided by the frame length gives a number of frames, rounded down.
    // With the frame already run, that is enough for one repeat, from Level9003 to Level9002, and
    // too short for a second.
    pad.Game.Frame(
        static_cast<int>(App::MenuNavigation::StickRepeatDelaySeconds / GameTests::StartupFixture::Dt));
    EXPECT_EQ(pad.Focused(), "Level9002"); // held past the repeat delay
    pad.Input().SetGamepadAxis(Engine::GamepadAxis::LeftX, 0.0f);
    // With the stick centred, thirty more frames must not move the focus again.
    pad.Game.Frame(30);
    EXPECT_EQ(pad.Focused(), "Level9002");
    pad.Pad(GamepadButton::South);
    EXPECT_EQ(levels->CurrentSelectLevel(), 9002);

    // From Level9002 two steps down leave the two rows of levels, and the step right ends on the
    // enter button.
    pad.Pad(GamepadButton::DpadDown);
    pad.Pad(GamepadButton::DpadDown);
    pad.Pad(GamepadButton::DpadRight);
    EXPECT_EQ(pad.Focused(), "EnterBtn");
    pad.Pad(GamepadButton::South);
    ASSERT_TRUE(pad.Game.RunUntil<ProcedureMain>(1200));
    // Reaching the procedure alone would not show which level was started, so the chosen number is
    // read back as well.
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::CurrentLevel), 9002);
}

TEST(MenuNavigationRun, TheFocusWalksTheLevelSelectInReadingOrderAndWrapsRound)
{
    PadGame pad;
    LevelForm* levels = pad.OpenLevelSelect();
    ASSERT_NE(levels, nullptr);
    // The whole list is compared, so a missing or additional button fails here just as a wrong
    // order does. EnterBtn stands last, which is why one step on from it wraps round to
    // UnlockLevelBtn.
    const std::vector<std::string> order{"UnlockLevelBtn", "Level9001", "Level9002", "Level9003", "Level9004",
                                         "Level9005",      "Level9006", "Level9007", "Level9008", "Level9009",
                                         "Level9010",      "ReturnBtn", "EnterBtn"};
    EXPECT_EQ(pad.Reachable(),
              order); // the top row right to left is the unlock button, then the levels' rows
    ASSERT_EQ(pad.Focused(), "EnterBtn");
    pad.Pad(GamepadButton::RightShoulder); // past the last: round to the first
    EXPECT_EQ(pad.Focused(), "UnlockLevelBtn");
    pad.Pad(GamepadButton::RightShoulder);
    EXPECT_EQ(pad.Focused(), "Level9001");
    // Shift+Tab goes back as the left shoulder does.
    pad.Input().KeyDown(Engine::Key::LeftShift);
    // A frame passes with Shift held before Tab goes down.
    pad.Game.Frame();
    pad.Input().KeyDown(Engine::Key::Tab);
    // The key goes to the input state and to the bindings, as Pad does with a button. The focus
    // has moved when the call returns, with no frame in between.
    EXPECT_TRUE(pad.bindings.OnKeyDown(pad.Game.App, Engine::Key::Tab));
    EXPECT_EQ(pad.Focused(), "UnlockLevelBtn");
    pad.Pad(GamepadButton::LeftShoulder);
    EXPECT_EQ(pad.Focused(), "EnterBtn");

    // The mouse moving hides the outline; the next press shows it again where it was.
    Engine::UIFocusNavigator& navigator = pad.Navigation().Navigator();
    // If the outline were hidden already, the check after the mouse move would prove nothing.
    ASSERT_TRUE(navigator.FrameVisible());
    Engine::PointerInput mouse;
    mouse.Phase = Engine::PointerPhase::Move;
    mouse.Position = Engine::Vec2(200.0f, 200.0f);
    pad.Input().QueuePointer(mouse);
    // The pointer event is only queued, so a frame has to run before its effect can be seen.
    pad.Game.Frame();
    EXPECT_FALSE(navigator.FrameVisible());
    // With the outline hidden this press only brings it back. Otherwise Up from EnterBtn would
    // lead to Level9009.
    pad.Pad(GamepadButton::DpadUp);
    EXPECT_TRUE(navigator.FrameVisible());
    EXPECT_EQ(pad.Focused(), "EnterBtn");
}

TEST(MenuNavigationRun, ACoveredButtonIsNeitherFocusedNorPressedAndBClosesWhatCoversIt)
{
    PadGame pad;
    LevelForm* levels = pad.OpenLevelSelect();
    ASSERT_NE(levels, nullptr);
    Engine::UISelectable& level = pad.Selectable(*levels, "LevelItemsBg/Level9003");
    Engine::UIFocusNavigator& navigator = pad.Navigation().Navigator();
    // The button can take the focus while uncovered, so the refusal below is due to the panel.
    ASSERT_TRUE(navigator.Focus(level));

    // The handler is called directly and no frame follows, so the navigator has to answer from the
    // forms as they stand now and not from what it found in the last frame.
    levels->OnUnLockLevelBtnClick(); // the unlock panel comes up over some of the levels
    EXPECT_FALSE(navigator.IsReachable(level));
    EXPECT_FALSE(navigator.Focus(level));
    const std::vector<std::string> reachable = pad.Reachable();
    EXPECT_EQ(std::count(reachable.begin(), reachable.end(), "Level9003"), 0);
    EXPECT_EQ(std::count(reachable.begin(), reachable.end(), "BuyBtn"), 1);
    // A press at once, before a frame noticed the panel, goes into the panel, never to the level.
    EXPECT_TRUE(pad.bindings.OnPadButtonDown(pad.Game.App, GamepadButton::South));
    // Level9003 had the focus until the panel came up. The selection still being the first level
    // shows that the press did not reach it.
    EXPECT_EQ(levels->CurrentSelectLevel(), LevelForm::FirstLevel);
    EXPECT_FALSE(levels->GetGameObject().Find("UnlockForm")->ActiveSelf()); // its close button took it
    pad.Game.Frame();
    EXPECT_TRUE(navigator.IsReachable(level));

    // Opened a second time, now with a frame after it, to see the focus move into the panel
    // without a press.
    levels->OnUnLockLevelBtnClick();
    pad.Game.Frame();
    EXPECT_EQ(pad.Focused(), "CloseBtn"); // what comes up takes the focus
    pad.Pad(GamepadButton::East);         // back closes the panel only
    EXPECT_FALSE(levels->GetGameObject().Find("UnlockForm")->ActiveSelf());
    // The same pointer as before: the level select stayed open while its panel went.
    EXPECT_EQ(pad.Form<LevelForm>(UIFormId::LevelForm), levels);

    pad.Pad(GamepadButton::East); // back again: the level select's return
    pad.Game.Frame(3);
    EXPECT_EQ(pad.Form<LevelForm>(UIFormId::LevelForm), nullptr);
    EXPECT_EQ(pad.Focused(), "StartBtn");
}

TEST(MenuNavigationRun, TheStoreIsEnteredShoppedAndLeftWithThePadAlone)
{
    PadGame pad;
    ASSERT_TRUE(pad.Game.RunUntil<ProcedureMenu>());
    pad.Game.Frame(3);
    const int coins = GameEntry::Coin().CoinCount();
    // The outfit bought below costs 800, so with fewer coins the purchase could not be tested.
    ASSERT_GE(coins, 800);
    pad.Pad(GamepadButton::DpadDown); // shows the outline on the start button
    // The press that showed the outline left the focus where it was, so three presses down make
    // only two steps, from StartBtn to StoreBtn.
    pad.Pad(GamepadButton::DpadDown);
    pad.Pad(GamepadButton::DpadDown);
    ASSERT_EQ(pad.Focused(), "StoreBtn");
    pad.Pad(GamepadButton::South);
    pad.Game.Frame(3);
    auto* store = pad.Form<StoreForm>(UIFormId::StoreForm);
    ASSERT_NE(store, nullptr);

    // Along the reading order to the second outfit's buy button (800 coins).
    const Engine::GameObject* buy = store->GetStoreItem(45002)->GetGameObject().Find("VariableButton");
    // Compared by object and not by name, since the name was looked up inside one store item only.
    // The limit of 20 presses ends the walk if the button can't be reached, and the assertion
    // after the loop then fails.
    for (int i = 0; i < 20 && pad.Navigation().Navigator().Focused() != nullptr &&
                    &pad.Navigation().Navigator().Focused()->GetGameObject() != buy;
         ++i)
    {
        pad.Pad(GamepadButton::RightShoulder);
    }
    ASSERT_EQ(&pad.Navigation().Navigator().Focused()->GetGameObject(), buy);
    pad.Pad(GamepadButton::South);
    // Exactly one price is gone: 1000 coins would leave 200, so a press that bought twice would
    // show.
    EXPECT_EQ(GameEntry::Coin().CoinCount(), coins - 800);
    EXPECT_TRUE(GameEntry::Dressing().HasDress(45002));
    ASSERT_TRUE(store->TooltipShown());
    EXPECT_EQ(pad.Focused(), "TooltipCloseBtn"); // the message that came up took the focus
    // Back works from the top down: this press takes away the message, and the store stays for the
    // next one.
    pad.Pad(GamepadButton::East);
    EXPECT_FALSE(store->TooltipShown());
    pad.Pad(GamepadButton::East); // leaves the store
    pad.Game.Frame(30);
    EXPECT_EQ(pad.Form<StoreForm>(UIFormId::StoreForm), nullptr);
    EXPECT_EQ(pad.Focused(), "StartBtn");
}

TEST(MenuNavigationRun, TheOptionsAreOpenedSetAndLeftWithThePadAlone)
{
    PadGame pad;
    ASSERT_TRUE(pad.Game.RunUntil<ProcedureMenu>());
    pad.Game.Frame(3);
    // Walking in reading order finds the button wherever the menu places it, and the limit keeps a
    // missing one from looping for ever.
    for (int i = 0; i < 20 && pad.Focused() != "OptionsBtn"; ++i)
    {
        pad.Pad(GamepadButton::RightShoulder);
    }
    ASSERT_EQ(pad.Focused(), "OptionsBtn");
    pad.Pad(GamepadButton::South);
    pad.Game.Frame(3);
    auto* options = pad.Form<OptionsForm>(UIFormId::OptionsForm);
    ASSERT_NE(options, nullptr);

    // To the sound slider in reading order, then a step down on the d-pad.
    const Engine::GameObject* slider = options->GetGameObject().Find("Panel/Sound/Sound/Slider");
    ASSERT_NE(slider, nullptr);
    for (int i = 0; i < 20 && pad.Navigation().Navigator().Focused() != nullptr &&
                    &pad.Navigation().Navigator().Focused()->GetGameObject() != slider;
         ++i)
    {
        pad.Pad(GamepadButton::RightShoulder);
    }
    ASSERT_EQ(&pad.Navigation().Navigator().Focused()->GetGameObject(), slider);
    // Read after the slider has the focus and just before the press, so that only this press can
    // account for the change.
    const float before = GameEntry::Sound()->GetSoundGroup("Sound")->Volume();
    pad.Pad(GamepadButton::DpadLeft);
    // Only the direction is checked, which leaves the size of a step free to change. The volume
    // has to start above zero for this to hold.
    EXPECT_LT(GameEntry::Sound()->GetSoundGroup("Sound")->Volume(), before);

    pad.Pad(GamepadButton::East); // closes the options
    pad.Game.Frame(3);
    EXPECT_EQ(pad.Form<OptionsForm>(UIFormId::OptionsForm), nullptr);
    // The focus comes back to the start button, not to the options button that opened the form.
    EXPECT_EQ(pad.Focused(), "StartBtn");
}

TEST(MenuNavigationRun, APadDisconnectedDuringALevelPausesItOnceAsEscDoes)
{
    Engine::LogCapture log;
    GameLaunchDesc launch;
    launch.StartMode = GameMode::Simple;
    launch.StartLevel = 9001;
    GameTests::StartupFixture game;
    ASSERT_TRUE(game.Create(launch));
    App::MenuNavigation& navigation = App::MenuNavigation::Of(game.App);
    ASSERT_TRUE(game.RunUntil<ProcedureMain>(1200));
    auto* run = game.Root.Procedure().GetProcedure<ProcedureMain>();
    // The procedure is entered before its HUD is up, so this waits for it, for at most 600 frames.
    // The pointer is tested first because it may still be null.
    for (int i = 0; i < 600 && (run->GameFormLogic() == nullptr || !run->GameFormLogic()->Visible()); ++i)
    {
        game.Frame();
    }
    ASSERT_NE(run->GameFormLogic(), nullptr);
    EXPECT_EQ(navigation.TopForm(), nullptr); // the HUD keeps the pad for the fighter
    EXPECT_FALSE(run->IsGamePause);

    // The way a headless script says it: the pad goes at a game second.
    std::vector<App::ScriptedPress> presses;
    std::string error;
    ASSERT_TRUE(App::ScriptedInput::Parse(fmt::format("PadOff@{0}", game.App.Time().GameTime() + 0.05),
                                          presses, error))
        << error;
    App::ScriptedInput script(std::move(presses));
    App::ControlBindings bindings;
    for (int i = 0; i < 30; ++i)
    {
        // The script is asked before each frame, by the game's own clock. The remaining frames
        // give the pause form time to open.
        script.Update(game.App, bindings, game.App.Time().GameTime());
        game.Frame();
    }
    EXPECT_TRUE(run->IsGamePause);
    Framework::UIForm* pause = navigation.TopForm();
    ASSERT_NE(pause, nullptr);
    // The pause screen is a ResultForm, so its type shows that this form came up and not some
    // other prompt.
    EXPECT_NE(dynamic_cast<ResultForm*>(pause->Logic()), nullptr);
    // A second removal has to report that it did nothing, and the level must still be paused 30
    // frames later instead of being switched back on.
    EXPECT_FALSE(navigation.OnPadRemoved()); // paused already
    game.Frame(30);
    EXPECT_TRUE(run->IsGamePause);

    // B on the pause goes on; so does Start, which paused it.
    for (GamepadButton button : {GamepadButton::East, GamepadButton::Start})
    {
        // Each round resumes with the button under test and then pauses again with Start, so the
        // second round begins from the same paused state as the first.
        EXPECT_TRUE(bindings.OnPadButtonDown(game.App, button));
        game.Frame(30);
        EXPECT_FALSE(run->IsGamePause);
        EXPECT_TRUE(bindings.OnPadButtonDown(game.App, GamepadButton::Start));
        game.Frame(30);
        EXPECT_TRUE(run->IsGamePause);
    }
}
} // namespace
