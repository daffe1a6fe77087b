/*
 * Opens the real game form and drives it from two sides: by pressing controls found by their path,
 * and by sending the events that the player, the monsters and the run would send. The effect is
 * read from the child objects, the saved settings, the log, the recorded events and the host.
 * Presses on touch controls and queued events need a frame before they show, while events sent
 * with FireNow act at once. The app type, the channel and the saved unlocks are set before the
 * form opens, since they decide which controls it shows.
 */
#include "game/hud/GameForm.h"

#include "engine/core/Log.h"
#include "engine/input/TouchButton.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/entry/Constant.h"
#include "game/forms/TipsSmallForm.h"
#include "game/hostservices/NativeMsgReceiver.h"
#include "game/hud/MonsterInfo.h"
#include "game/hud/SkillCd.h"
#include "game/hud/UiToolTipUtility.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/MonsterInfoChangeEventArgs.h"
#include "game/modes/PlayerFlyEventArgs.h"
#include "game/modes/PlayerFlyingToGroundEventArgs.h"
#include "game/modes/PlayerHpChangeEventArgs.h"
#include "game/modes/PlayerJumpEventArgs.h"
#include "game/modes/PlayerJumpToGroundEventArgs.h"
#include "game/modes/PlayerSkill1EventArgs.h"
#include "game/modes/RestartGameEventArgs.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/forms/GameFormsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace
{
using namespace Quorvane;
using Engine::LogLevel;
using FrameworkTests::EventRecorder;
namespace Setting = Constant::Setting;

class GameFormTest : public ::testing::Test, protected FormTests::GameFormsFixture
{
  protected:
    // Sets the channel by feeding its number through Deserialize, as a template would. The tests
    // call it before they open the form.
    void SetChannel(PlatformType channel)
    {
        Engine::TemplateContext context(App, "test");
        Platform->Deserialize(nlohmann::json{{"CurrentPlatformType", ToValue(channel)}}, context);
    }
    GameForm* OpenGameForm()
    {
        GameForm* form = Open<GameForm>(UIFormId::GameForm);
        // This records a failure but does not stop the test, so callers assert on the pointer
        // again before they use it.
        EXPECT_NE(form, nullptr);
        return form;
    }
    // Takes an event from the pool, fills it and delivers it in the same call, so the form has
    // reacted when this returns. The event belongs to the event manager from then on and is not
    // touched again here.
    template <typename T, typename... Args> void FireNow(Args... args)
    {
        auto* e = Framework::ReferencePool::Acquire<T>();
        e->Fill(args...);
        Root.Event().FireNow(nullptr, e);
    }
    // Reads the object's own flag and not its parents', so a button can count as active inside a
    // hidden group.
    bool Active(const GameForm& form, const char* path) { return Child(form, path).ActiveSelf(); }
    const std::string& Text(const GameForm& form, const char* path)
    {
        return Child(form, path).GetComponent<Engine::UIText>()->Text();
    }
    float FlashAlpha(const GameForm& form)
    {
        return Child(form, "ScreenEffect").GetComponent<Engine::CanvasGroup>()->Alpha;
    }
    // The object at the path must carry the component, as the pointer is dereferenced unchecked.
    Engine::TouchButton& Touch(const GameForm& form, const char* path)
    {
        return *Child(form, path).GetComponent<Engine::TouchButton>();
    }
    const std::string& Picture(const GameForm& form, const char* path)
    {
        return Child(form, path).GetComponent<Engine::UIImage>()->Sprite->Name;
    }

    // Being a member, the capture runs before any form is opened, so messages logged while the
    // layout is built are counted too.
    Engine::LogCapture log;
};

TEST_F(GameFormTest, PressingTheJumpButtonByItsPathFiresAJump)
{
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    EventRecorder<PlayerJumpEventArgs> jumps(Root.Event());
    EXPECT_EQ(Press(*form, "JumpBtn"), Engine::UIClickResult::Delivered);
    Frame(); // the touch controls read the press at their input step
    EXPECT_EQ(jumps.Events.size(), 1u);
    // The form names itself as the sender of the jump.
    EXPECT_EQ(jumps.Events[0].Sender, form);
    EXPECT_EQ(ErrorCount(log), 0); // the layout built without a fault
}

TEST_F(GameFormTest, HealthReadsTheMaximumFirst)
{
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    // The event carries 350 current, 500 maximum and their ratio 0.7. The text puts the maximum
    // first, while the bar takes the ratio as it is.
    FireNow<PlayerHpChangeEventArgs>(350, 500, 0.7f);
    EXPECT_EQ(form->HpText->Text(), "500/350");
    EXPECT_FLOAT_EQ(form->HpSlider->FillAmount(), 0.7f);
}

TEST_F(GameFormTest, HurtFlashesRedForOneSecondOfGameTimeAndFullHealthDoesNot)
{
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    // An event with full health, as after healing, must not start the flash.
    FireNow<PlayerHpChangeEventArgs>(500, 500, 1.0f);
    EXPECT_FALSE(form->IsShowScreenEffect());
    EXPECT_FLOAT_EQ(FlashAlpha(*form), 0.0f);

    FireNow<PlayerHpChangeEventArgs>(400, 500, 0.8f);
    EXPECT_TRUE(form->IsShowScreenEffect());
    EXPECT_FLOAT_EQ(FlashAlpha(*form), 1.0f);
    const Engine::Color flash = Child(*form, "ScreenEffect").GetComponent<Engine::UIImage>()->Color;
    // The conversion to three components drops the colour's alpha, so only the red is compared;
    // the fade is in the canvas group.
    EXPECT_EQ(Engine::Vec3(flash), Engine::Vec3(1.0f, 0.0f, 0.0f));
    // The fade is linear over one second, so half of it is left after half a second. The tolerance
    // covers about one frame's step.
    Seconds(0.5f);
    EXPECT_NEAR(FlashAlpha(*form), 0.5f, 0.02f);
    // Adds up to 1.02 seconds, just past the end of the flash.
    Seconds(0.52f);
    EXPECT_FLOAT_EQ(FlashAlpha(*form), 0.0f);
    EXPECT_FALSE(form->IsShowScreenEffect());
}

TEST_F(GameFormTest, SkillOneOnAnotherChannelAlwaysWorksAndStartsItsEightSecondOverlay)
{
    // The saved unlock is off, which shows that the skill works on this channel without it.
    ASSERT_FALSE(Root.Setting().GetBool(Setting::Skill1));
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    EventRecorder<PlayerSkill1EventArgs> skills(Root.Event());
    auto& cd = *Child(*form, "NormalButtons/Skill1/Cd").GetComponent<SkillCd>();
    const Engine::UIText& countdown =
        *Child(*form, "NormalButtons/Skill1/Cd/Text").GetComponent<Engine::UIText>();

    EXPECT_EQ(Press(*form, "NormalButtons/Skill1/Btn"), Engine::UIClickResult::Delivered);
    Frame();
    ASSERT_EQ(skills.Events.size(), 1u);
    EXPECT_TRUE(cd.IsSkillCool());
    EXPECT_EQ(countdown.Text(), "8.0");
    Seconds(0.5f);
    EXPECT_EQ(countdown.Text(), "7.5");

    // The overlay takes the touch while it cools down.
    EXPECT_EQ(Press(*form, "NormalButtons/Skill1/Btn"), Engine::UIClickResult::Blocked);
    // Calling the handler directly goes round the overlay that blocks the touch, so the form
    // itself has to refuse a skill that is still cooling down.
    form->OnPlayerSkill1();
    Frame();
    EXPECT_EQ(skills.Events.size(), 1u);
    // Together with the half second before, this is past the 8 seconds of the overlay.
    Seconds(8.0f);
    EXPECT_FALSE(cd.IsSkillCool());
    EXPECT_EQ(Press(*form, "NormalButtons/Skill1/Btn"), Engine::UIClickResult::Delivered);
    Frame();
    EXPECT_EQ(skills.Events.size(), 2u);
}

TEST_F(GameFormTest, OnTheOppoChannelALockedSkillAsksForAVideoUntilItIsUnlocked)
{
    SetChannel(PlatformType::Oppo);
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    EventRecorder<PlayerSkill1EventArgs> skills(Root.Event());
    // The refused skill sends no event and starts no cooldown either, so a locked skill costs the
    // player nothing.
    form->OnPlayerSkill1();
    EXPECT_TRUE(skills.Events.empty());
    EXPECT_FALSE(Child(*form, "NormalButtons/Skill1/Cd").GetComponent<SkillCd>()->IsSkillCool());

    // Unlocking writes the saved setting, and the same handler then goes through without the form
    // being opened again.
    form->UnlockSkill1();
    EXPECT_TRUE(Root.Setting().GetBool(Setting::Skill1));
    form->OnPlayerSkill1();
    EXPECT_EQ(skills.Events.size(), 1u);
    EXPECT_TRUE(Child(*form, "NormalButtons/Skill1/Cd").GetComponent<SkillCd>()->IsSkillCool());
}

TEST_F(GameFormTest, ATooltipPulsesForItsTimeThenHidesAndANewerOneReplacesIt)
{
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    // The request travels as a queued event, so the banner appears only with the next frame.
    UiToolTipUtility::ShowTooltip(nullptr, "第一条", 5.0f);
    Frame();
    EXPECT_TRUE(form->IsShowTooltip());
    EXPECT_TRUE(Active(*form, "Tooltip"));
    EXPECT_EQ(Text(*form, "Tooltip/Text"), "第一条");
    const Engine::CanvasGroup& banner = *Child(*form, "Tooltip").GetComponent<Engine::CanvasGroup>();
    float low = 1.0f;
    float high = 0.0f;
    // The alpha is sin(pi * t) * 0.5 + 0.5, a wave with a period of 2 seconds. The 120 frames span
    // about one period, so both ends are met: 1 at t = 0.5 and 0 at t = 1.5.
    for (int i = 0; i < 120; ++i)
    {
        Frame();
        low = std::min(low, banner.Alpha);
        high = std::max(high, banner.Alpha);
        // The phase comes from the overall game time and not from the moment the tooltip appeared,
        // so a new tooltip may start at any brightness.
        const float expected =
            static_cast<float>(std::sin(App.Time().GameTime() * 3.14159265358979) * 0.5 + 0.5);
        ASSERT_NEAR(banner.Alpha, expected, 1e-4f);
    }
    EXPECT_LT(low, 0.05f);
    EXPECT_GT(high, 0.95f);
    Seconds(2.9f); // about 5 s in all
    EXPECT_TRUE(form->IsShowTooltip());
    // Takes the total from about 4.9 to about 5.1 seconds, across the end of the tooltip's time.
    Seconds(0.2f);
    EXPECT_FALSE(form->IsShowTooltip());
    EXPECT_FALSE(Active(*form, "Tooltip"));

    UiToolTipUtility::ShowTooltip(nullptr, "第二条", 5.0f);
    Frame();
    Seconds(2.0f);
    // Sent 2 seconds into a tooltip of 5. The newer one replaces both text and end time: it would
    // be gone 6 seconds after the second one's start, where the old end lay at 5.
    UiToolTipUtility::ShowTooltip(nullptr, "第三条", 4.0f);
    Frame();
    EXPECT_EQ(Text(*form, "Tooltip/Text"), "第三条");
    // This is about 5.8 seconds after the second tooltip's start, so a leftover end time would
    // already have hidden the banner.
    Seconds(3.8f); // past the second one's end, within the third's
    EXPECT_TRUE(form->IsShowTooltip());
    Seconds(0.3f);
    EXPECT_FALSE(form->IsShowTooltip());
}

TEST_F(GameFormTest, LeavingAndReachingTheGroundSwapsWhichTransformationReacts)
{
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    // True switches the first transformation off and the second on, false the reverse. Only the
    // touch reaction and the picture change; the groups of buttons stay as they were.
    FireNow<PlayerJumpToGroundEventArgs>(true);
    EXPECT_EQ(log.Count(LogLevel::Info, "是否启用飞船：True"), 1);
    EXPECT_FALSE(Touch(*form, "FlyBtn1/Btn").Activated);
    EXPECT_TRUE(Touch(*form, "FlyBtn2/Btn").Activated);
    EXPECT_EQ(Picture(*form, "FlyBtn1/Btn"), "icon_transform1_unusable");
    EXPECT_EQ(Picture(*form, "FlyBtn2/Btn"), "icon_transform2_usable");

    FireNow<PlayerJumpToGroundEventArgs>(false);
    EXPECT_EQ(log.Count(LogLevel::Info, "是否启用飞船：False"), 1);
    EXPECT_TRUE(Touch(*form, "FlyBtn1/Btn").Activated);
    EXPECT_FALSE(Touch(*form, "FlyBtn2/Btn").Activated);
    EXPECT_EQ(Picture(*form, "FlyBtn1/Btn"), "icon_transform1_usable");
    EXPECT_EQ(Picture(*form, "FlyBtn2/Btn"), "icon_transform2_unusable");
    EXPECT_TRUE(Active(*form, "NormalButtons"));
    EXPECT_FALSE(Active(*form, "FlyBtns"));
}

TEST_F(GameFormTest, TakingOffAndLandingSwapTheButtonSets)
{
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    EventRecorder<PlayerFlyEventArgs> flights(Root.Event());
    EXPECT_EQ(Press(*form, "FlyBtn1/Btn"), Engine::UIClickResult::Delivered);
    Frame();
    ASSERT_EQ(flights.Events.size(), 1u);
    EXPECT_EQ(flights.Events[0].Copy.FlyIndex, 1);
    // The other transformation disappears with the press itself, before the event below reports
    // the flight.
    EXPECT_FALSE(Active(*form, "FlyBtn2"));

    // Despite the event's name, a first argument of true switches to the flight buttons and false
    // brings the ground buttons back. The second argument is the transformation: 1 offers the
    // attack button without up and down, 2 offers up and down without attack.
    FireNow<PlayerFlyingToGroundEventArgs>(true, 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Steel"), 1);
    EXPECT_FALSE(Active(*form, "NormalButtons"));
    EXPECT_TRUE(Active(*form, "FlyBtns"));
    // The jump button is hidden by a scale of zero and stays active, unlike the groups around it.
    // Both checks are needed to hold that difference.
    EXPECT_EQ(Child(*form, "JumpBtn").GetTransform().LocalScale(), Engine::Vec3(0.0f));
    EXPECT_TRUE(Child(*form, "JumpBtn").ActiveSelf());
    EXPECT_FALSE(Active(*form, "FlyBtns/UpBtn"));
    EXPECT_FALSE(Active(*form, "FlyBtns/DownBtn"));
    EXPECT_TRUE(Active(*form, "FlyBtns/AttackBtn"));

    FireNow<PlayerFlyingToGroundEventArgs>(true, 2);
    EXPECT_EQ(log.Count(LogLevel::Info, "Sheep"), 1);
    EXPECT_TRUE(Active(*form, "FlyBtns/UpBtn"));
    EXPECT_TRUE(Active(*form, "FlyBtns/DownBtn"));
    EXPECT_FALSE(Active(*form, "FlyBtns/AttackBtn"));

    // Landing restores the ground layout in full, including the transformation button that the
    // press had hidden.
    FireNow<PlayerFlyingToGroundEventArgs>(false, 2);
    EXPECT_TRUE(Active(*form, "FlyBtn1"));
    EXPECT_TRUE(Active(*form, "FlyBtn2"));
    EXPECT_TRUE(Active(*form, "NormalButtons"));
    EXPECT_FALSE(Active(*form, "FlyBtns"));
    EXPECT_EQ(Child(*form, "JumpBtn").GetTransform().LocalScale(), Engine::Vec3(1.0f));
    EXPECT_FALSE(Active(*form, "Sight"));
}

TEST_F(GameFormTest, GameOverClosesTheFormAtOnceAndARestartLeavesItOnTheGroundButtons)
{
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    // The form is put in flight first, so that the restart has something to reset.
    FireNow<PlayerFlyingToGroundEventArgs>(true, 2);
    auto* restart = Framework::ReferencePool::Acquire<RestartGameEventArgs>();
    Root.Event().FireNow(nullptr, restart);
    EXPECT_TRUE(form->Available());
    EXPECT_TRUE(Active(*form, "NormalButtons"));
    EXPECT_FALSE(Active(*form, "FlyBtns"));
    EXPECT_EQ(Child(*form, "JumpBtn").GetTransform().LocalScale(), Engine::Vec3(1.0f));

    // The form is closed within the call, with no frame in between, and is no longer known to the
    // UI manager either.
    Root.Event().FireNow(nullptr, Framework::ReferencePool::Acquire<GameOverEventArgs>());
    EXPECT_FALSE(form->Available());
    EXPECT_FALSE(UIExtension::HasUIForm(UI(), Root.DataTable(), UIFormId::GameForm));
}

TEST_F(GameFormTest, MonsterReportsShowTheirPortraitByNameOrAnEmptyPicture)
{
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetSprite("head_monster_runner")->Name, "head_monster_runner");
    // The lookup is case-sensitive. A name without a match gives a sprite with a 0 by 0 texture
    // instead of null, so callers can assign the result without a check.
    const Engine::SpritePtr none = form->GetSprite("Head_Monster_Runner");
    ASSERT_NE(none, nullptr);
    ASSERT_NE(none->Texture, nullptr);
    EXPECT_EQ(none->Texture->Width, 0);
    EXPECT_EQ(none->Texture->Height, 0);

    auto* e = Framework::ReferencePool::Acquire<MonsterInfoChangeEventArgs>();
    e->Fill("疾影猎犬", 0.25f, "40/160", "head_monster_runner");
    // Unlike the FireNow helper, this queues the event, so the frame below is what delivers it.
    Root.Event().Fire(nullptr, e);
    Frame();
    EXPECT_TRUE(Active(*form, "MonsterInfo"));
    EXPECT_EQ(Text(*form, "MonsterInfo/Name"), "疾影猎犬");
    EXPECT_EQ(Text(*form, "MonsterInfo/HpBar/HpText"), "40/160");
    EXPECT_EQ(Picture(*form, "MonsterInfo/Head"), "head_monster_runner");
}

// The unlock controls and video badges of each kind of build.
struct UnlockCase
{
    bool FreeApp;
    PlatformType Channel;
    bool Skill1Unlocked;
    // The unlock controls appear only in builds that are not the free app.
    bool UnlockSkill1Shown; // as laid out: hidden
    bool UnlockSkill2Shown;
    // The badges follow the free app on the Oppo channel, and a skill already unlocked loses its
    // badge.
    bool BadgeSkill1Shown;
    bool BadgeSkill2Shown;
    bool BadgeDeformationSpdShown;
    // Stands for the badges on both the health and the time button, which depend on the channel
    // alone.
    bool OppoIconsShown;
};

// Uses the parameter interface and not TestWithParam, which would bring in a second
// ::testing::Test base next to the one inherited from GameFormTest.
class GameFormUnlockTest : public GameFormTest, public ::testing::WithParamInterface<UnlockCase>
{
};

TEST_P(GameFormUnlockTest, UnlockControlsAndBadgesFollowTheBuildAndTheChannel)
{
    const UnlockCase& c = GetParam();
    // An app type of 0 is the free app. It is set here with the channel and the unlock, before the
    // form opens and reads them.
    Host->SetAppType(c.FreeApp ? 0 : 1);
    SetChannel(c.Channel);
    Root.Setting().SetBool(Setting::Skill1, c.Skill1Unlocked);
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Active(*form, "NormalButtons/Skill1/Unlock"), c.UnlockSkill1Shown);
    EXPECT_EQ(Active(*form, "NormalButtons/Skill2/Unlock"), c.UnlockSkill2Shown);
    EXPECT_EQ(Active(*form, "NormalButtons/Skill1/VideoBadge"), c.BadgeSkill1Shown);
    EXPECT_EQ(Active(*form, "NormalButtons/Skill2/VideoBadge"), c.BadgeSkill2Shown);
    EXPECT_EQ(Active(*form, "FlyBtn1/VideoBadge"), c.BadgeDeformationSpdShown);
    EXPECT_EQ(Active(*form, "AddHpBtn/VideoBadge"), c.OppoIconsShown);
    EXPECT_EQ(Active(*form, "AddTimeBtn/VideoBadge"), c.OppoIconsShown);
}

// In the first case skill one is unlocked, so only the badges of skill two and the transformation
// show, plus the Oppo icons. The last case is its counterpart in a build that is not free: skill
// one again needs nothing, and skill two shows its unlock control instead of a badge.
INSTANTIATE_TEST_SUITE_P(
    Builds, GameFormUnlockTest,
    ::testing::Values(UnlockCase{true, PlatformType::Oppo, true, false, false, false, true, true, true},
                      UnlockCase{true, PlatformType::Vivo, false, false, false, false, false, false, false},
                      UnlockCase{false, PlatformType::Oppo, false, false, false, false, false, false, true},
                      UnlockCase{false, PlatformType::Vivo, true, false, true, false, false, false, false}));

TEST_F(GameFormTest, AnUnlockControlOpensItsPromptWhoseSureButtonAsksForTheVideo)
{
    Host->SetAppType(1);
    SetChannel(PlatformType::Vivo);
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Active(*form, "NormalButtons/Skill1/Unlock"));
    EXPECT_EQ(Press(*form, "NormalButtons/Skill1/Btn"), Engine::UIClickResult::Blocked); // covered
    EXPECT_EQ(Press(*form, "NormalButtons/Skill1/Unlock"), Engine::UIClickResult::Delivered);
    // State 1 stands for skill one and remembers what the prompt is about.
    EXPECT_EQ(form->UnlockState(), 1);
    // The prompt is another form and has to load before it can be found.
    LoadAndFrame();
    Frame();
    auto* prompt = Find<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(Child(*prompt, "Panel/TipsText").GetComponent<Engine::UIText>()->Text(),
              "是否要解锁技能[惊雷斩]?");
    EXPECT_EQ(Child(*prompt, "Panel/SureBtn/Text").GetComponent<Engine::UIText>()->Text(), "解锁");
    EXPECT_EQ(Press(*prompt, "Panel/SureBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(Host->RewardRequests(), (std::vector<std::string>{"Setting.Skill1"})); // it reached the host
    // Asking for the video does not clear the state; the unlock itself waits for the host's
    // answer.
    EXPECT_EQ(form->UnlockState(), 1);

    // The host's answer unlocks the control of the open form.
    Ad->Init();
    // The answer comes back through the message receiver over the following frames, and the form
    // that is already open changes without being reopened.
    Frame(62);
    EXPECT_FALSE(Active(*form, "NormalButtons/Skill1/Unlock"));
    EXPECT_TRUE(Root.Setting().GetBool(Setting::Skill1));
}

TEST_F(GameFormTest, AHuaWeiBuildOffersTheArmourTransformationAtTheStartOfARun)
{
    Host->SetAppType(1);
    SetChannel(PlatformType::HuaWei);
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    // The state is set by opening the form, with no press: 3 is the armour transformation.
    EXPECT_EQ(form->UnlockState(), 3);
    LoadAndFrame(); // the prompt's layout, then its opened event
    Frame();
    auto* prompt = Find<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetGameObject().Find("Panel/TipsText")->GetComponent<Engine::UIText>()->Text(),
              "是否要解锁技能[装甲变身]?");
    EXPECT_EQ(prompt->GetGameObject().Find("Panel/SureBtn/Text")->GetComponent<Engine::UIText>()->Text(),
              "解锁");
}
TEST_F(GameFormTest, AnUnlockRewardForAClosedFormIsDroppedAndAnOpenOneGetsIt)
{
    // The receiver used below is reached through the ad service, so that is initialised first.
    Ad->Init();
    GameForm* form = OpenGameForm();
    ASSERT_NE(form, nullptr);
    // The receiver keeps a static pointer to the open game form. It has to be cleared when the
    // form closes, or a late reward would reach a form that is gone.
    EXPECT_EQ(Corvath::NativeMsgReceiver::GameForm(), form);
    EXPECT_TRUE(Ad->NativeMsgReceiver()->MsgProcess("Setting.Deformation_Spd"));
    EXPECT_TRUE(Root.Setting().GetBool(Setting::Deformation_Spd));

    form->Close(true);
    Frame();
    EXPECT_EQ(Corvath::NativeMsgReceiver::GameForm(), nullptr);
    // Hides the fixture's capture of the same name and starts after the first reward, so the
    // warning can only come from the second.
    Engine::LogCapture log;
    // The message still counts as processed without a form, so only the warning tells the dropped
    // reward from the delivered one.
    EXPECT_TRUE(Ad->NativeMsgReceiver()->MsgProcess("Setting.Deformation_Spd"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "The reward Setting.Deformation_Spd has nothing to act on: the game form is gone."));
}
} // namespace
