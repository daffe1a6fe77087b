/*
 * Plays the real game on a folder on disk and checks that coins earned in one run are there at the
 * next start. The first test starts the game three times on one folder, with a different ending
 * each time, and carries the expected balance from pass to pass. The second lets the game be
 * destroyed right after coins are added and reads the folder afterwards. Both first make sure the
 * new coins are still in memory only, so a later match on disk proves that the ending or the
 * shutdown wrote them.
 */
#include "framework/datanode/DataNodeManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/setting/SettingManager.h"
#include "game/economy/CoinComponent.h"
#include "game/enemies/Monster.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"
#include "game/entry/ProcedureMain.h"
#include "game/modes/GameBase.h"
#include "game/player/Player.h"
#include "tests/game/support/GameOnFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using namespace Quorvane;
namespace fs = std::filesystem;

using GameTests::GameOnFolder;

// Loads the folder into a manager of its own, because the running game's manager already holds
// coins that are not written yet. A missing value reads as -1, which can not be mistaken for a
// balance of 0.
int CoinsOnDisk(const fs::path& folder)
{
    Framework::SettingManager settings(folder);
    settings.Load();
    return settings.GetInt(Constant::Setting::PlayerCoin, -1);
}

TEST(ProgressAcrossRestarts, CoinsOfASurvivalDeathALostLevelAndTheLastLevelAreThereAtTheNextStart)
{
    struct Case
    {
        const char* Name;
        GameMode Mode;
        int Level;
        // Ends the run the way the player would meet it, cheaply.
        std::function<void(GameOnFolder&)> End;
    };
    const std::vector<Case> cases = {
        {"a survival death", GameMode::Survival, 9001,
         [](GameOnFolder&)
         { Player::Current()->ApplyDamage(nullptr, 1000000, DamageForceType::None, 0.0f); }},
        {"level 9001 out of time", GameMode::Simple, 9001,
         [](GameOnFolder& game) { game.Main()->CurrentGame()->GameLevelTime = 0.0f; }},
        {"level 9010 won", GameMode::Simple, 9010,
         [](GameOnFolder& game) { game.Root->DataNode().SetInt(Constant::DataNode::EnemyCount, 0); }},
    };
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("quorvane-progress-restarts-" + std::to_string(::getpid()));
    fs::remove_all(folder);

    // A new folder has no stored coins, so the first pass expects the default. Each pass then
    // leaves its total here: had a run ended with 120 coins, the next start would have to show
    // 120.
    int balance = Constant::Setting::DefaultPlayerCoin;
    for (const Case& c : cases)
    {
        // Lives for one pass only, so this game is gone before the next one opens the same folder.
        GameOnFolder game(folder, c.Mode, c.Level);
        ASSERT_TRUE(game.Started) << c.Name;
        // The previous run's coins came back with this start.
        ASSERT_TRUE(game.RunUntil([&] { return GameEntry::Coin().IsInitCompleted(); }, 1.0f)) << c.Name;
        EXPECT_EQ(GameEntry::Coin().CoinCount(), balance) << c.Name;
        ASSERT_TRUE(game.RunUntil(
            [&] { return Player::Current() != nullptr && !game.LiveMonsters().empty(); }, 20.0f))
            << c.Name;
        // Settled on the disk, so whatever follows is this run's own.
        ASSERT_TRUE(game.Root->Setting().Save());

        // The fighter kills a monster, which pays once it has blinked away: the coins go to the
        // store in memory only.
        Monster* monster = game.LiveMonsters().front();
        monster->ApplyDamage(Player::Current(), 1000000, DamageForceType::None, 0.0f);
        // The result is not checked here: on a timeout the count is unchanged, earned is 0 and the
        // check below fails.
        game.RunUntil([&] { return GameEntry::Coin().CoinCount() != balance; }, 10.0f);
        const int earned = GameEntry::Coin().CoinCount() - balance;
        EXPECT_GT(earned, 0) << c.Name;
        balance = GameEntry::Coin().CoinCount();
        // Without this the comparison after the end could pass on an earlier save.
        ASSERT_NE(CoinsOnDisk(folder), balance) << c.Name << ": saved before the run ended";

        // The end of the run saves, long before the store's own auto-save would.
        c.End(game);
        ASSERT_TRUE(game.RunUntil([&] { return game.Main()->ResultFormLogic() != nullptr; }, 10.0f))
            << c.Name;
        EXPECT_EQ(CoinsOnDisk(folder), balance) << c.Name;
        EXPECT_FALSE(game.Root->Setting().IsDirty()) << c.Name;
    }
    fs::remove_all(folder);
}

TEST(ProgressAcrossRestarts, CoinsEarnedJustBeforeTheGameClosesAreSavedByTheShutdown)
{
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("quorvane-progress-close-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    int balance = 0;
    {
        GameOnFolder game(folder, GameMode::Simple, 9001);
        ASSERT_TRUE(game.Started);
        ASSERT_TRUE(game.RunUntil([&] { return Player::Current() != nullptr; }, 20.0f));
        ASSERT_TRUE(game.Root->Setting().Save());
        // The returned value is the new total, not the 30 added, so it can be compared with the
        // stored balance.
        balance = GameEntry::Coin().AddCoin(30);
        game.App->Tick(GameOnFolder::Dt);
        ASSERT_NE(CoinsOnDisk(folder), balance);
    }
    // Read only after the scope has closed, since the save under test happens while the game is
    // destroyed.
    EXPECT_EQ(CoinsOnDisk(folder), balance);
    fs::remove_all(folder);
}
} // namespace
