/*
 * Drives the level select through its buttons and checks which levels show as locked, selected or
 * started. Pressing a closed level asks for a rewarded video and subscribes one handler; the
 * answer event opens the level selected last and ends the subscription. Tests either fire that
 * event themselves or initialise Ad and let frames pass until the host answers. The parameterised
 * suites repeat the checks by channel and app type, on which locks, hints and badges depend.
 */
#include "game/forms/LevelForm.h"

#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/forms/LevelItem.h"
#include "game/forms/MenuForm.h"
#include "game/modes/EventShowRewardedVideoAdOverArgs.h"
#include "tests/game/forms/MenuFormsFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace Quorvane;
using Engine::LogLevel;

class LevelFormTest : public ::testing::Test, protected FormTests::MenuFormsFixture
{
  protected:
    LevelForm* OpenLevelForm()
    {
        // The procedure travels as the form's user data: EnterBtn flags the start on it, and
        // ReturnBtn hands it on to the menu form.
        auto* form = Open<LevelForm>(UIFormId::LevelForm, &Procedure);
        EXPECT_NE(form, nullptr);
        return form;
    }
    static std::string ItemPath(int level) { return "LevelItemsBg/Level" + std::to_string(level); }
    bool Locked(const LevelForm& form, int level) { return Active(form, ItemPath(level) + "/LockBg"); }
    bool Tinted(const LevelForm& form, int level)
    {
        // The tint marks an open level picked by a click. The first level, selected when the form
        // opens, goes without it.
        return Image(form, ItemPath(level)).Color == Engine::Color(1.0f, 0.85f, 0.3f, 1.0f);
    }
    // Asks the event manager itself, so a handler subscribed twice or left behind after closing
    // shows in the number.
    int RewardHandlers() { return Root.Event().Count(EventShowRewardedVideoAdOverArgs::EventId); }
    void AnswerVideo()
    {
        // FireNow runs the handlers before it returns, so the result can be checked without a
        // frame in between.
        Root.Event().FireNow(nullptr, Framework::ReferencePool::Acquire<EventShowRewardedVideoAdOverArgs>());
    }

    // A member is built after the base classes, so what the game logs while the fixture sets it up
    // is not in this capture.
    Engine::LogCapture log;
};

struct FirstStartCase
{
    PlatformType Channel;
    // Whether 9002 to 9010 show the lock picture while none of them has been opened.
    bool LaterLevelsLocked;
};

class LevelFormFirstStart : public LevelFormTest, public ::testing::WithParamInterface<FirstStartCase>
{
};

TEST_P(LevelFormFirstStart, ShowsEveryLaterLevelLockedSelectsTheFirstUntintedAndEnterStartsIt)
{
    // Comes before the form opens, because the locks are checked right after its first refresh.
    SetChannel(GetParam().Channel);
    LevelForm* form = OpenLevelForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "刷新关卡状态"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ddddddddddddddddd"));

    EXPECT_FALSE(Locked(*form, 9001));
    for (int level = 9002; level <= 9010; ++level)
    {
        EXPECT_EQ(Locked(*form, level), GetParam().LaterLevelsLocked) << level;
    }
    EXPECT_EQ(form->CurrentSelectLevel(), 9001);
    for (int level = 9001; level <= 9010; ++level)
    {
        EXPECT_FALSE(Tinted(*form, level)) << level;
    }
    EXPECT_TRUE(RewardRequests().empty()); // the first level asks for no video
    EXPECT_EQ(RewardHandlers(), 0);

    EXPECT_EQ(Press(*form, "EnterBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(Root.DataNode().GetInt(Constant::DataNode::CurrentLevel), 9001);
    EXPECT_TRUE(Procedure.IsStartGame());
    EXPECT_FALSE(form->Available());
}

// Oppo shows no lock pictures although the later levels are still closed; there the Tips hint
// points to the video instead.
INSTANTIATE_TEST_SUITE_P(Channels, LevelFormFirstStart,
                         ::testing::Values(FirstStartCase{PlatformType::Vivo, true},
                                           FirstStartCase{PlatformType::HuaWei, true},
                                           FirstStartCase{PlatformType::Oppo, false}));

TEST_F(LevelFormTest, ALockedLevelOpensWhenTheHostsVideoAnswers)
{
    // Of the tests here only this one initialises Ad, so the answer comes from the host's video
    // and not from AnswerVideo().
    Ad->Init();
    LevelForm* form = OpenLevelForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Press(*form, ItemPath(9004)), Engine::UIClickResult::Delivered);
    // 30 frames stop short of the one-second video and 65 in all go past it: at 60 frames a second
    // that is 0.5 s and about 1.08 s.
    Frame(30);
    EXPECT_FALSE(LevelForm::IsLevelUnlock(9004)) << "the video plays for a second";
    Frame(35);
    EXPECT_TRUE(LevelForm::IsLevelUnlock(9004));
    EXPECT_FALSE(Locked(*form, 9004));
}

TEST_F(LevelFormTest, ALockedLevelClickedTwiceListensOnceAndTheAnswerOpensTheLevelSelectedLast)
{
    LevelForm* form = OpenLevelForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Press(*form, ItemPath(9003)), Engine::UIClickResult::Delivered);
    EXPECT_EQ(Press(*form, ItemPath(9005)), Engine::UIClickResult::Delivered);
    // Each press makes its own request, but they share one subscription. The answer event names no
    // level, so the form opens the one selected when it arrives, here 9005 and not 9003.
    EXPECT_EQ(RewardRequests(), (std::vector<std::string>{"RefereshLevelSelect", "RefereshLevelSelect"}));
    EXPECT_EQ(RewardHandlers(), 1);
    // The selection moves at once, before the level is open.
    EXPECT_EQ(form->CurrentSelectLevel(), 9005);
    EXPECT_TRUE(Locked(*form, 9005)); // nothing opens before the answer

    AnswerVideo();
    EXPECT_TRUE(LevelForm::IsLevelUnlock(9005));
    EXPECT_FALSE(LevelForm::IsLevelUnlock(9003));
    EXPECT_FALSE(Locked(*form, 9005));
    EXPECT_TRUE(Locked(*form, 9003));
    EXPECT_TRUE(Tinted(*form, 9005));
    EXPECT_FALSE(Tinted(*form, 9003));
    EXPECT_FALSE(Tinted(*form, 9001));
    EXPECT_EQ(RewardHandlers(), 0); // the answer came

    // An open level is selected at once, without a video.
    EXPECT_EQ(Press(*form, ItemPath(9005)), Engine::UIClickResult::Delivered);
    EXPECT_EQ(RewardRequests().size(), 2u);
    EXPECT_EQ(Press(*form, "EnterBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(Root.DataNode().GetInt(Constant::DataNode::CurrentLevel), 9005);
}

TEST_F(LevelFormTest, ClosingStopsListeningForTheVideo)
{
    LevelForm* form = OpenLevelForm();
    ASSERT_NE(form, nullptr);
    form->OnLevelBtnClick(9004);
    EXPECT_EQ(RewardHandlers(), 1);
    EXPECT_EQ(Press(*form, "ReturnBtn"), Engine::UIClickResult::Delivered);
    EXPECT_FALSE(form->Available());
    EXPECT_EQ(RewardHandlers(), 0);
    // A late answer finds no handler. A form still subscribed after closing would open 9004 here.
    AnswerVideo();
    EXPECT_FALSE(LevelForm::IsLevelUnlock(9004));

    // ReturnBtn has only asked for the menu; its layout still has to load before the form can be
    // found.
    LoadAndFrame();
    auto* menu = Find<MenuForm>(UIFormId::MenuForm);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Procedure(), &Procedure);
}

// AllOpen opens or shuts 9002 to 9010 together. Badge is the video mark on the unlock button, and
// Tips is the hint panel, which of these channels only Oppo shows.
struct BadgeCase
{
    PlatformType Channel;
    bool AllOpen;
    bool Badge;
    bool Tips;
};

class LevelFormBadges : public LevelFormTest, public ::testing::WithParamInterface<BadgeCase>
{
};

TEST_P(LevelFormBadges, HideOnceEveryLaterLevelIsOpen)
{
    SetChannel(GetParam().Channel);
    for (int level = 9002; level <= 9010; ++level)
    {
        // Stored before the form opens, since the badge and the hint are checked without another
        // refresh.
        SetLevelOpen(level, GetParam().AllOpen);
    }
    LevelForm* form = OpenLevelForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Active(*form, "UnlockLevelBtn/VideoBadge"), GetParam().Badge);
    EXPECT_EQ(Active(*form, "Tips"), GetParam().Tips);
    for (int level = 9002; level <= 9010; ++level)
    {
        // A lock needs a closed level and a channel other than Oppo: with AllOpen false, Vivo
        // expects true and Oppo false.
        EXPECT_EQ(Locked(*form, level), !GetParam().AllOpen && GetParam().Channel != PlatformType::Oppo)
            << level;
    }
}

INSTANTIATE_TEST_SUITE_P(Channels, LevelFormBadges,
                         ::testing::Values(BadgeCase{PlatformType::Vivo, false, true, false},
                                           BadgeCase{PlatformType::Vivo, true, false, false},
                                           BadgeCase{PlatformType::Oppo, false, true, true},
                                           BadgeCase{PlatformType::Oppo, true, false, false}));

struct LevelBadgeCase
{
    PlatformType Channel;
    // 0 is the free app, 1 is not.
    int AppType;
    bool Badge;
};

class LevelItemBadges : public LevelFormTest, public ::testing::WithParamInterface<LevelBadgeCase>
{
};

TEST_P(LevelItemBadges, ShowOnTheLaterLevelsOfAnOppoFreeAppBuildOnly)
{
    SetChannel(GetParam().Channel);
    Host->SetAppType(GetParam().AppType);
    LevelForm* form = OpenLevelForm();
    ASSERT_NE(form, nullptr);
    for (int level = 9002; level <= 9010; ++level)
    {
        EXPECT_EQ(Active(*form, ItemPath(level) + "/Level/icon_v"), GetParam().Badge) << level;
    }
    EXPECT_EQ(ErrorCount(log), 0); // the first level has no badge and needs none
}

// The second and third rows each change one thing against the first: another app type or another
// channel is enough to take the badges away.
INSTANTIATE_TEST_SUITE_P(Builds, LevelItemBadges,
                         ::testing::Values(LevelBadgeCase{PlatformType::Oppo, 0, true},
                                           LevelBadgeCase{PlatformType::Oppo, 1, false},
                                           LevelBadgeCase{PlatformType::Vivo, 0, false}));

TEST_F(LevelFormTest, OnOppoTheHintCoversNoButton)
{
    SetChannel(PlatformType::Oppo);
    LevelForm* form = OpenLevelForm();
    ASSERT_NE(form, nullptr);
    // Checked first, because a hidden hint could cover nothing and the test would then prove
    // nothing.
    ASSERT_TRUE(Active(*form, "Tips"));
    EXPECT_EQ(CoveredButtons(*form), std::vector<std::string>{});
}

TEST_F(LevelFormTest, TheHintAsksForTheVideoOfTheSelectedLevelAndTheUnlockPanelCloses)
{
    SetChannel(PlatformType::Oppo);
    LevelForm* form = OpenLevelForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Active(*form, "Tips"));
    form->OnLevelBtnClick(9007);
    EXPECT_EQ(Press(*form, "Tips/TipsBtn"), Engine::UIClickResult::Delivered);
    EXPECT_FALSE(Active(*form, "Tips"));
    // One request comes from the click on 9007 and one from the hint's button. Both wait on the
    // same handler.
    EXPECT_EQ(RewardRequests().size(), 2u);
    EXPECT_EQ(RewardHandlers(), 1);
    AnswerVideo();
    EXPECT_TRUE(LevelForm::IsLevelUnlock(9007));

    EXPECT_EQ(Press(*form, "UnlockLevelBtn"), Engine::UIClickResult::Delivered);
    EXPECT_TRUE(Active(*form, "UnlockForm"));
    EXPECT_EQ(Press(*form, "UnlockForm/BuyBtn"), Engine::UIClickResult::Delivered);
    // The buy button leaves the panel up; closing it takes the close button.
    EXPECT_TRUE(Active(*form, "UnlockForm"));
    EXPECT_EQ(Press(*form, "UnlockForm/CloseBtn"), Engine::UIClickResult::Delivered);
    EXPECT_FALSE(Active(*form, "UnlockForm"));
}
} // namespace
