/*
 * Tests what a game mode does around a run, whatever its rules: reserving entity ids, subscribing
 * to events, aiming the minimap, restoring advert permissions and counting runs. A run lasts from
 * Initialize to Shutdown. Initialize reserves the ids of the player and the minimap camera, the
 * fixture shows entities under those ids, and Update links the two once both exist. The same mode
 * object is started again in several tests, so state left from one run must not reach the next.
 */
#include "game/modes/GameBase.h"

#include "engine/core/Log.h"
#include "engine/kits/Minimap.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"
#include "framework/entity/EntityManager.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/data/AssetUtility.h"
#include "game/data/DREntity.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/MapCameraData.h"
#include "game/entities/NormalEntityLogic.h"
#include "game/modes/GameOverEventArgs.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/RunTestDoubles.h"

#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;
using namespace GameTests;

class PlayerStandIn final : public NormalEntityLogic
{
};

class PlayerStandInData final : public EntityData
{
  public:
    PlayerStandInData(int entityId, int typeId) : EntityData(entityId, typeId) {}
};

class GameBaseFixture : public ::testing::Test
{
  protected:
    // The table's type ids 1 and 4 are the ones ShowPlayerAndMapCamera puts in its entity data.
    // The camera starts with a working minimap; a test can replace that template before the camera
    // is shown.
    GameBaseFixture()
    {
        game.AddTable<DREntity>("Entity", "\t1\tplayer\tPlayer\n\t4\tmap camera\tMiniMapCamera\n");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("Player"), R"({"name": "Player"})");
        MapCameraTemplate(true);
    }

    void MapCameraTemplate(bool withMinimap)
    {
        // Both variants keep the child named "MiniMap", so the second one fails on the missing
        // component and not on the missing object.
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("MiniMapCamera"),
                                withMinimap ? R"({"name": "MapCamera", "children": [
                                                   {"name": "MiniMap", "components": [{"type": "Minimap"}]}]})"
                                            : R"({"name": "MapCamera", "children": [{"name": "MiniMap"}]})");
    }

    // Shows the run's player and minimap camera under the ids the mode reserved.
    void ShowPlayerAndMapCamera()
    {
        // Needs Initialize to have run, because that is where the mode gets the two ids.
        EntityExtension::ShowEntity<PlayerStandIn>(
            GameEntry::Entity(), "Player", std::make_shared<PlayerStandInData>(mode.PlayerEntityId(), 1));
        EntityExtension::ShowMapCamera(GameEntry::Entity(),
                                       std::make_shared<MapCameraData>(mode.MapEntityId(), 4));
        game.LoadAndFrame();
    }

    GameFixture game;
    // Declared after the game, so it is destroyed first, while the services it uses still exist.
    TestGame mode;
};

TEST_F(GameBaseFixture, InitializeReservesThePlayersIdAndThenTheMinimapCamerasId)
{
    const int last = EntityExtension::LastSerialId();
    mode.Initialize();
    // Serial ids count downwards: if the last one was -7, the first run gets -8 and -9 and the
    // second run's player gets -10.
    EXPECT_EQ(mode.PlayerEntityId(), last - 1);
    EXPECT_EQ(mode.MapEntityId(), last - 2);
    mode.Shutdown();
    mode.Initialize();
    EXPECT_EQ(mode.PlayerEntityId(), last - 3) << "every run reserves new ids";
    mode.Shutdown();
}

TEST_F(GameBaseFixture, AGameOverEndsTheRunUntilTheNextInitialize)
{
    mode.Initialize();
    // FireNow calls the handlers at once, so the flag can be read without running a frame.
    GameEntry::Event().FireNow(nullptr, Framework::ReferencePool::Acquire<GameOverEventArgs>());
    EXPECT_TRUE(mode.GameOver());
    mode.Shutdown();
    mode.Initialize();
    // The flag set by the first run has to be cleared by Initialize.
    EXPECT_FALSE(mode.GameOver());
    EXPECT_FALSE(mode.GameSucceed());
    mode.Shutdown();
}

TEST_F(GameBaseFixture, AfterShutdownTheModeHearsNothing)
{
    mode.Initialize();
    mode.Shutdown();
    // The event is fired with the mode unsubscribed; a handler left behind would set the flag. The
    // counts below check the two show events in the same way.
    GameEntry::Event().FireNow(nullptr, Framework::ReferencePool::Acquire<GameOverEventArgs>());
    EXPECT_FALSE(mode.GameOver());
    EXPECT_EQ(GameEntry::Event().Count(Framework::ShowEntitySuccessEventArgs::EventId), 0);
    EXPECT_EQ(GameEntry::Event().Count(Framework::ShowEntityFailureEventArgs::EventId), 0);
}

TEST_F(GameBaseFixture, AFailedShowIsOnlyLogged)
{
    mode.Initialize();
    Engine::LogCapture log;
    // No template is set under this path, so loading fails and the failure event carries the
    // message that the mode logs.
    GameEntry::Entity().ShowEntity<PlayerStandIn>(mode.PlayerEntityId(), "Assets/GameMain/Entities/Gone.json",
                                                  "Player");
    game.LoadAndFrame();
    EXPECT_EQ(
        log.Count(Engine::LogLevel::Warning,
                  "Show entity failure with error message 'Asset 'Assets/GameMain/Entities/Gone.json' is not "
                  "found.'."),
        1);
    mode.Shutdown();
}

TEST_F(GameBaseFixture, TheMinimapIsPointedAtThePlayerOnceBothAreShown)
{
    mode.Initialize();
    // An Update before either entity exists must simply leave the map uninitialised, so that a
    // later one can try again.
    mode.Update(0.016f, 0.016f);
    EXPECT_FALSE(mode.IsInitMap()) << "nothing is shown yet";
    ShowPlayerAndMapCamera();
    mode.Update(0.016f, 0.016f);
    EXPECT_TRUE(mode.IsInitMap());
    Framework::Entity* mapCamera = GameEntry::Entity().GetEntity(mode.MapEntityId());
    auto* minimap = mapCamera->Root().Find("MiniMap")->GetComponent<Engine::Minimap>();
    // The target is compared by address: the minimap must follow the root of the shown player
    // itself.
    EXPECT_EQ(minimap->Target(), &GameEntry::Entity().GetEntity(mode.PlayerEntityId())->Root());
    mode.Shutdown();
}

TEST_F(GameBaseFixture, AMissingMinimapComponentIsWarnedAboutOncePerRun)
{
    MapCameraTemplate(false);
    mode.Initialize();
    ShowPlayerAndMapCamera();
    Engine::LogCapture log;
    // Both entities exist from the first update on, so a mode that kept trying would warn three
    // times.
    for (int i = 0; i < 3; ++i)
    {
        mode.Update(0.016f, 0.016f);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "The minimap camera has no minimap component on its \"MiniMap\" object."),
              1);
    mode.Shutdown();
}

TEST_F(GameBaseFixture, EveryRunRestoresTheChannelsAdvertPermissions)
{
    // A paid HuaWei build: the channel offers its prompts.
    nlohmann::json fields = {{"CurrentPlatformType", "HuaWei"}};
    Engine::TemplateContext context(game.App, "test");
    game.Platform->Deserialize(fields, context);
    game.Host->SetAppType(1);
    // Both permissions are switched off first, so finding them on afterwards can only be the work
    // of Initialize.
    game.Platform->SetReLifeState(false);
    game.Platform->SetAddTimeState(false);
    mode.Initialize();
    EXPECT_TRUE(game.Platform->IsAllowReLife());
    EXPECT_TRUE(game.Platform->IsAllowAddTime());
    mode.Shutdown();
}
TEST_F(GameBaseFixture, EveryRunStartedIsCountedAndStored)
{
    const int before = game.Platform->GameCount();
    mode.Initialize();
    mode.Shutdown();
    mode.Initialize();
    // Counted from the value before the runs, so the test does not depend on where the counter
    // starts. The stored setting must agree with the component.
    EXPECT_EQ(game.Platform->GameCount(), before + 2);
    EXPECT_EQ(game.Root.Setting().GetInt("Setting.GameCount"), before + 2);
    mode.Shutdown();
}
} // namespace
