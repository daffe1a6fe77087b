/*
 * Checks how the autopilot finds its way through the menus: which level it picks, which outfit it
 * buys, and the route from launch to a fight and back. The two choices are plain functions of what
 * the forms show, so tables of cases cover them without a game. The other tests start the whole
 * game through StartupFixture, step it frame by frame until a procedure or form appears, and then
 * compare the autopilot's counts with the settings, data nodes and forms. Attaching comes before
 * the run to the menu, so the autopilot is there from the first menu frame.
 */
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/SoundGroup.h"
#include "framework/sound/SoundManager.h"
#include "game/autopilot/Autopilot.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureMain.h"
#include "game/entry/ProcedureMenu.h"
#include "game/entry/ProcedurePreload.h"
#include "game/forms/LevelForm.h"
#include "game/forms/LevelItem.h"
#include "game/forms/MenuForm.h"
#include "game/forms/UIExtension.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/DesktopHostActivity.h"
#include "tests/game/entry/StartupFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using namespace Quorvane;

struct LevelChoiceCase
{
    const char* Name;
    std::vector<SeenLevel> Levels;
    int Wanted;
    PromptChoice OnPrompt;
    bool GivenUp;
    // 0 stands for entering no level yet, as when the form has no buttons or a prompt is being
    // waited for.
    int Expected;
};

// Empty on purpose: it ties the case type to TEST_P.
class AutopilotLevelChoice : public ::testing::TestWithParam<LevelChoiceCase>
{
};

TEST_P(AutopilotLevelChoice, PicksTheLevelAPlayerWould)
{
    const LevelChoiceCase& c = GetParam();
    EXPECT_EQ(AutopilotMenus::ChooseLevel(c.Levels, c.Wanted, c.OnPrompt, c.GivenUp), c.Expected);
}

// The flag means locked, so 9002 is the highest open level and the fallback in the cases below.
// Wanting 9004 gives 9004 when the prompt is accepted, but 9002 when it is declined or already
// given up.
const std::vector<SeenLevel> TwoOpen{{9001, false}, {9002, false}, {9003, true}, {9004, true}};

// The last argument turns Name into the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    AutopilotMenus, AutopilotLevelChoice,
    ::testing::Values(
        LevelChoiceCase{"HighestOpenByDefault", TwoOpen, 0, PromptChoice::Decline, false, 9002},
        LevelChoiceCase{"AnOpenWantedLevel", TwoOpen, 9001, PromptChoice::Decline, false, 9001},
        LevelChoiceCase{"ALevelNotOnTheForm", TwoOpen, 9042, PromptChoice::Accept, false, 9002},
        LevelChoiceCase{"ALockedLevelDeclined", TwoOpen, 9004, PromptChoice::Decline, false, 9002},
        LevelChoiceCase{"ALockedLevelAccepted", TwoOpen, 9004, PromptChoice::Accept, false, 9004},
        LevelChoiceCase{"ALockedLevelGivenUp", TwoOpen, 9004, PromptChoice::Accept, true, 9002},
        LevelChoiceCase{"ALockedLevelWaitedFor", TwoOpen, 9003, PromptChoice::Wait, false, 0},
        LevelChoiceCase{"NoButtonsYet", {}, 0, PromptChoice::Decline, false, 0}),
    [](const ::testing::TestParamInfo<LevelChoiceCase>& info) { return std::string(info.param.Name); });

// Null when the form is not open, is of another type, or is open but inactive, so a non-null
// result means the player can see it.
template <typename TForm> TForm* Shown(UIFormId id)
{
    auto* form = dynamic_cast<TForm*>(UIExtension::GetUIForm(GameEntry::UI(), id));
    return form != nullptr && form->GetGameObject().ActiveInHierarchy() ? form : nullptr;
}

// Compares by identity, so the pointer has to come from the same game's procedure manager.
bool InProcedure(GameTests::StartupFixture& game, const Framework::ProcedureBase* procedure)
{
    return game.Root.Procedure().CurrentProcedure() == procedure;
}

// With level 9003 open the menu's survival button asks for the video, and the host's answer enters
// the survival game.
TEST(AutopilotMenus, OnceLevel9003IsOpenTheMenuAsksForTheSurvivalVideoAndEntersSurvival)
{
    GameTests::StartupFixture game;
    ASSERT_TRUE(game.Create());
    auto* ad = game.Root.Services().Get<Corvath::AdComponent>();
    ASSERT_NE(ad, nullptr);
    auto host = std::make_shared<Corvath::DesktopHostActivity>(Corvath::DesktopHostActivity::Settings{},
                                                               ad->Messages());
    // The test keeps its own shared pointer to the host so that it can read the reward requests
    // afterwards.
    ad->SetHostActivity(host);
    // Set before the menu is reached, so the survival button is already available when the
    // autopilot first looks.
    game.Root.Setting().SetBool(Constant::Setting::LevelKey(9003), true);
    AutopilotOptions options;
    options.SurvivalAfterLevel = 9003;
    const Autopilot& pilot = Autopilot::Attach(game.App, options);

    ASSERT_TRUE(game.RunUntil<ProcedureMenu>());
    auto* mainProcedure = GameEntry::Procedure().GetProcedure<ProcedureMain>();
    for (int frame = 0; frame < 1200 && !InProcedure(game, mainProcedure); ++frame)
    {
        game.Frame();
    }
    ASSERT_TRUE(InProcedure(game, mainProcedure));
    EXPECT_EQ(pilot.Menus().Delivered(MenuControl::Survival), 1);
    // Shows that the game was entered through the survival button and not by way of the level
    // select.
    EXPECT_EQ(pilot.Menus().Delivered(MenuControl::Start), 0);
    EXPECT_EQ(host->RewardRequests(), std::vector<std::string>{"UnlockSurvivalGame"});
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::GameMode), ToValue(GameMode::Survival));
}

// From the launch: the menu with its music, then start, level 9001, the fight, the win and the way
// back to the menu, where the level select shows the next level open and the one after it locked.
struct OutfitChoiceCase
{
    const char* Name;
    std::vector<AutopilotMenus::SeenOutfit> Outfits;
    int Balance;
    // An index into Outfits, not an outfit id; -1 means buy nothing.
    int Expected;
};

class AutopilotOutfitChoice : public ::testing::TestWithParam<OutfitChoiceCase>
{
};

TEST_P(AutopilotOutfitChoice, BuysTheDearestOutfitTheBalancePaysFor)
{
    const OutfitChoiceCase& c = GetParam();
    EXPECT_EQ(AutopilotMenus::ChooseOutfit(c.Outfits, c.Balance), c.Expected);
}

// Button label, then price text. Only entries labelled 购买 (buy) with a number for a price can be
// chosen: with 2000 coins that leaves 800 and 1500, so index 2 wins. 100000 coins still give index
// 2, because the 2500 outfit is already owned and the last one asks for a video.
const std::vector<AutopilotMenus::SeenOutfit> Shelf{
    {"卸下", "0"}, {"购买", "800"}, {"购买", "1500"}, {"装备", "2500"}, {"购买", "观看视频解锁"}};

INSTANTIATE_TEST_SUITE_P(AutopilotMenus, AutopilotOutfitChoice,
                         ::testing::Values(OutfitChoiceCase{"TheDearestAffordable", Shelf, 2000, 2},
                                           OutfitChoiceCase{"ExactlyThePrice", Shelf, 800, 1},
                                           OutfitChoiceCase{"TooFewCoins", Shelf, 799, -1},
                                           OutfitChoiceCase{"OwnedOnesAndVideoOnesAreNotBought", Shelf,
                                                            100000, 2},
                                           OutfitChoiceCase{"AnEmptyStore", {}, 5000, -1}),
                         [](const ::testing::TestParamInfo<OutfitChoiceCase>& info)
                         { return std::string(info.param.Name); });

TEST(AutopilotMenus, WantsTheStoreOnlyForAnOutfitNotOwnedThatItsCoinsPayFor)
{
    GameTests::StartupFixture game;
    ASSERT_TRUE(game.Create());
    ASSERT_TRUE(game.RunUntil<ProcedureMenu>());
    CoinComponent& coins = GameEntry::Coin();
    // The steps below count on this start: 1000 - 201 = 799, one coin short of the 800 outfit.
    ASSERT_EQ(coins.CoinCount(), 1000);
    EXPECT_TRUE(AutopilotMenus::WantsStore()); // the 800 outfit
    coins.ReduceCoin(201);
    EXPECT_FALSE(AutopilotMenus::WantsStore());
    // Tops the balance up to exactly 100000, so the final refusal cannot be for lack of coins.
    coins.AddCoin(100000 - coins.CoinCount());
    EXPECT_TRUE(AutopilotMenus::WantsStore());
    // Everything sold for coins owned: the video outfits are not bought with them.
    for (const int id : {45002, 45003, 45004, 45005})
    {
        GameEntry::Dressing().UpdatePlayerDressCacheInfo(id, true);
    }
    EXPECT_FALSE(AutopilotMenus::WantsStore());
}

TEST(AutopilotMenus, PlaysTheFirstLevelFromTheMenuAndComesBackToTheNextOneOpen)
{
    // Declared before the game so that it captures from startup on and outlives the game.
    Engine::LogCapture log;
    GameTests::StartupFixture game; // seed 1
    ASSERT_TRUE(game.Create());
    AutopilotOptions options;
    options.OnWin = ResultChoice::Return;
    options.OnLoss = ResultChoice::Wait; // a loss stays up, for the message below
    const Autopilot& pilot = Autopilot::Attach(game.App, options);

    ASSERT_TRUE(game.RunUntil<ProcedureMenu>());
    for (const auto& [key, loaded] : GameEntry::Procedure().GetProcedure<ProcedurePreload>()->LoadedFlags())
    {
        EXPECT_TRUE(loaded) << key;
    }
    auto* menuProcedure = GameEntry::Procedure().GetProcedure<ProcedureMenu>();
    auto* mainProcedure = GameEntry::Procedure().GetProcedure<ProcedureMain>();
    // The menu procedure becomes current before its form is up, so the form gets up to 60 frames
    // to appear.
    for (int frame = 0; frame < 60 && Shown<MenuForm>(UIFormId::MenuForm) == nullptr; ++frame)
    {
        game.Frame();
    }
    ASSERT_NE(Shown<MenuForm>(UIFormId::MenuForm), nullptr);
    const Framework::SoundGroup& music = *GameEntry::Sound()->GetSoundGroup("Music");
    EXPECT_FLOAT_EQ(music.Volume(), 0.6f);
    EXPECT_EQ(music.PlayingSoundCount(), 1);

    // Start, the level select, the first level.
    for (int frame = 0; frame < 600 && !InProcedure(game, mainProcedure); ++frame)
    {
        game.Frame();
    }
    ASSERT_TRUE(InProcedure(game, mainProcedure));
    EXPECT_EQ(pilot.Menus().Delivered(MenuControl::Start), 1);
    EXPECT_EQ(pilot.Menus().LevelsEntered(), std::vector<int>{9001});
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::CurrentLevel), 9001);

    // The fight (the level gives 180 s), the result, the return.
    const int fightFrames = static_cast<int>(190.0f / GameTests::StartupFixture::Dt);
    // Waits for both the win and the menu. After a loss the autopilot stays on the result form, so
    // the loop runs out and the ASSERT below prints the losses and the time played.
    for (int frame = 0; frame < fightFrames && !(pilot.Stats().Wins == 1 && InProcedure(game, menuProcedure));
         ++frame)
    {
        game.Frame();
    }
    ASSERT_EQ(pilot.Stats().Wins, 1) << "losses " << pilot.Stats().Losses << ", " << pilot.Stats().RunSeconds
                                     << " s played";
    ASSERT_TRUE(InProcedure(game, menuProcedure));
    EXPECT_EQ(pilot.Hud().Record(HudControl::ResultReturn).Delivered, 1);

    // It goes again: start, and the level select as the player sees it.
    LevelForm* levels = nullptr;
    // Looks after each frame and stops at the first one that shows the form, before the autopilot
    // has moved on to a level.
    for (int frame = 0; frame < 600 && levels == nullptr; ++frame)
    {
        game.Frame();
        levels = Shown<LevelForm>(UIFormId::LevelForm);
    }
    ASSERT_NE(levels, nullptr);
    // On the way it looked into the store: its 1000 coins and the run's pay bought the 800 outfit,
    // which it wore and saved before the second start.
    EXPECT_EQ(pilot.Menus().Store().Visits, 1);
    EXPECT_EQ(pilot.Menus().Store().OutfitBought, 45002);
    EXPECT_EQ(pilot.Menus().Store().OutfitWorn, 45002);
    EXPECT_EQ(pilot.Menus().Store().CoinsSpent, 800);
    EXPECT_EQ(pilot.Menus().Delivered(MenuControl::StoreSave), 1);
    EXPECT_EQ(GameEntry::Setting().GetInt("Setting.PlayerDressing_DressFinery"), 45002);
    // One start for the first level and one for this second round.
    EXPECT_EQ(pilot.Menus().Delivered(MenuControl::Start), 2);
    EXPECT_EQ(pilot.CurrentMode(), Autopilot::Mode::Menu);
    // Finds the level's button and tells whether its lock is visible. A level without a button
    // also returns false, but ADD_FAILURE has failed the test by then, so it cannot pass for an
    // open one.
    const auto lockShown = [&](int level)
    {
        for (LevelItem* item : levels->GetGameObject().GetComponentsInChildren<LevelItem>())
        {
            if (item->Level() == level)
            {
                const Engine::GameObject* lock = item->GetGameObject().Find("LockBg");
                return lock != nullptr && lock->ActiveInHierarchy();
            }
        }
        ADD_FAILURE() << "no button for level " << level;
        return false;
    };
    EXPECT_FALSE(lockShown(9001));
    EXPECT_FALSE(lockShown(9002));
    // One win opens one level: 9002 is free now, while 9003 and those after it wait for later
    // wins.
    EXPECT_TRUE(lockShown(9003));
    EXPECT_TRUE(lockShown(9010));

    // And it picks the level just opened.
    for (int frame = 0; frame < 600 && pilot.Menus().LevelsEntered().size() < 2; ++frame)
    {
        game.Frame();
    }
    EXPECT_EQ(pilot.Menus().LevelsEntered(), (std::vector<int>{9001, 9002}));
    // The level is recorded as entered before the new fighter is dressed, so the outfit gets more
    // frames to show up.
    for (int frame = 0; frame < 600 && GameEntry::Dressing().CurrentFineryId() != 45002; ++frame)
    {
        game.Frame();
    }
    EXPECT_EQ(GameEntry::Dressing().CurrentFineryId(), 45002); // the second run's fighter wears it
    // No locked level was bought with a prompt on the way; 9002 was open through the win.
    EXPECT_EQ(pilot.Menus().Delivered(MenuControl::TipsAccept), 0);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "has no child"));
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "has no widget"));
}
} // namespace
