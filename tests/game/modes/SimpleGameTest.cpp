/*
 * Plays whole runs of the level game with time fed by hand. Start writes the level number to a
 * data node, initialises the mode and runs frames until the level has begun; Tick then advances
 * the mode's clock and lets queued events reach the recorders. Tests steer a run through the enemy
 * count node and GameLevelTime, and read the outcome from the mode's flags and the recorded
 * events. A win needs no enemies left and more than ten seconds played; a loss comes when the time
 * is used up. The prompt tests add the HUD, which puts the mode's offers on screen.
 */
#include "game/modes/SimpleGame.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/UIText.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/setting/SettingManager.h"
#include "game/data/DRBoss.h"
#include "game/data/DREntity.h"
#include "game/data/DRLevel.h"
#include "game/data/DRMonster.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRSound.h"
#include "game/economy/PlatformComponent.h"
#include "game/enemies/Boss.h"
#include "game/enemies/EnemySetup.h"
#include "game/enemies/Monster.h"
#include "game/entities/TargetableObject.h"
#include "game/entities/TargetableObjectData.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameSetup.h"
#include "game/entry/ProcedureMain.h"
#include "game/forms/TipsSmallForm.h"
#include "game/hostservices/AdComponent.h"
#include "game/hud/GameForm.h"
#include "game/modes/GameOverEventArgs.h"
#include "game/modes/GameSuccessEventArgs.h"
#include "game/modes/SurvivalGame.h"
#include "game/player/Player.h"
#include "game/player/PlayerComponents.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/forms/GameFormsFixture.h"
#include "tests/game/player/PlayerTestFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
using namespace Quorvane;

// Takes its starting health from the authored player row but keeps a fixed maximum.
class FighterData final : public TargetableObjectData
{
  public:
    FighterData(int entityId, const DRPlayer& row)
        : TargetableObjectData(entityId, row.TypeId(), CampType::Player)
    {
        SetHP(row.MaxHp());
    }
    // The setter below ignores its argument, so this stays 500 whatever is passed to it.
    int MaxHP() const override { return 500; }
    void SetMaxHP(int /*maxHP*/) override {}
};

// Stands in for the fighter: a targetable object tagged "Player" on the player layer.
class Fighter final : public TargetableObject
{
  public:
    // Fixed values, so damage in these tests does not depend on equipment or on authored rows.
    ImpactData GetImpactData() const override { return ImpactData(CampType::Player, 500, 80, 20); }
};

// Levels of a minute: one monster; no enemies at all; one boss.
constexpr const char* Levels = "\t9901\tone monster\t60\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1\n"
                               "\t9902\tnobody\t60\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
                               "\t9903\ta boss\t60\t0\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\t1\n";

// The level game over the real forms of the content (the small tips form's layout), the authored
// player, monster and sound rows, and small templates of the fighter, the minimap camera and the
// monster of row 10001.
class SimpleGameTest : public ::testing::Test
{
  protected:
    SimpleGameTest()
    {
        // Registration is skipped when the enemy components are already known to the app, so they
        // are not registered twice.
        if (game.App.Components().Find(std::string_view("Monster")) == nullptr)
        {
            RegisterEnemyComponents(game.App.Components());
        }
        game.AddAuthoredTable<DRPlayer>("Player");
        game.AddAuthoredTable<DRMonster>("Monster");
        game.AddAuthoredTable<DRBoss>("Boss");
        game.AddAuthoredTable<DRSound>("Sound");
        game.AddTable<DRLevel>("Level", Levels);
        RegisterPlayerComponents(game.App.Components());
        // Monster and boss share one template, so an entity's kind has to be told by its logic and
        // not by its asset.
        game.AddTable<DREntity>("Entity", "\t1\tfighter\tTestFighter\n\t4\tmap camera\tTestMapCamera\n"
                                          "\t10001\tmonster\tTestMonster\n\t24\tspark\tTestSpark\n"
                                          "\t10007\tboss\tTestMonster\n");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("TestSpark"), R"({"name": "Spark"})");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("TestFighter"),
                                R"({"name": "Fighter", "tag": "Player", "layer": "Player"})");
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("TestMapCamera"), R"({"name": "MapCamera"})");
        // The collider reaches from the ground to 1.6: its centre is at 0.8 and half its height is
        // 0.8.
        game.Assets.SetTemplate(AssetUtility::GetEntityAsset("TestMonster"), R"({"name": "Monster",
            "components": [{"type": "CapsuleCollider", "center": [0, 0.8, 0], "radius": 0.5, "height": 1.6}],
            "children": [{"name": "MonsterMap", "components": [{"type": "MonsterMap"}]}]})");
        GameEntry::DataNode().SetInt(Constant::DataNode::GameMode, ToValue(GameMode::Simple));
        // The null backend makes no sound; recording has to be on for Plays to find the clips that
        // were started.
        dynamic_cast<Engine::NullAudioBackend&>(game.App.GetSubsystem<Engine::AudioSystem>()->Backend())
            .SetRecording(true);
    }

    // Describes a mode that shows the light Fighter in place of the real player, so most tests
    // need no player model or weapons. The logic type named here and the one ShowPlayer creates
    // must be the same.
    static SimpleGame::Desc Desc()
    {
        SimpleGame::Desc desc;
        desc.PlayerLogic = Framework::LogicType::Of<Fighter>();
        desc.ShowPlayer = [](int entityId, const DRPlayer& row, const Engine::Vec3& position)
        {
            auto data = std::make_shared<FighterData>(entityId, row);
            // The position goes into the data before the entity is shown, since the data is all
            // that ShowEntity is given about the place.
            data->SetPosition(position);
            GameEntry::Entity().ShowEntity<Fighter>(entityId, AssetUtility::GetEntityAsset("TestFighter"),
                                                    "Player", 0, Engine::UserData(data));
        };
        return desc;
    }

    // Must be called before Start, because Initialize sets the advert permissions from the channel
    // and the app type.
    void SetChannel(const char* channel, int appType)
    {
        Engine::TemplateContext context(game.App, "launch scene");
        game.Platform->Deserialize(nlohmann::json{{"CurrentPlatformType", channel}}, context);
        game.Host->SetAppType(appType);
    }

    // Starts a run of the level; the fighter, then its level, then the monsters appear.
    void Start(int level)
    {
        // Initialize reads the level from this node, so it has to be written first.
        GameEntry::DataNode().SetInt(Constant::DataNode::CurrentLevel, level);
        mode->Initialize();
        // One frame shows the fighter, the next delivers its show event and starts the level, and
        // the third brings the monsters. The mode is not updated here, so its clock still stands
        // at zero afterwards.
        for (int i = 0; i < 3; ++i)
        {
            game.LoadAndFrame();
        }
        ASSERT_TRUE(mode->IsLevelStarted());
    }

    // One tick of `seconds` as the main procedure gives it, then a frame for the queued events.
    void Tick(float seconds = 0.5f)
    {
        // The default step of 0.5 is exact in binary, so after n ticks a level of 60 s has exactly
        // 60 - 0.5n left and tests can compare times for equality.
        mode->Update(seconds, seconds);
        game.LoadAndFrame();
    }

    // Null while no small tips form is open; PromptText needs an open one.
    TipsSmallForm* Prompt() { return game.Find<TipsSmallForm>(UIFormId::TipsSmallForm); }
    std::string PromptText(const char* path)
    {
        return game.Child(*Prompt(), path).GetComponent<Engine::UIText>()->Text();
    }
    // Counts the recorded plays whose clip path contains the given text, so a bare clip name is
    // enough.
    int Plays(const char* clip)
    {
        auto* backend =
            dynamic_cast<Engine::NullAudioBackend*>(&game.App.GetSubsystem<Engine::AudioSystem>()->Backend());
        int count = 0;
        for (const auto& play : backend->Plays())
        {
            count += play.Clip.find(clip) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    FormTests::GameFormsFixture game;
    // Member order matters: the game comes first because the mode and the recorders use its
    // services, and destruction runs in reverse, so the recorders and the mode go before it.
    std::unique_ptr<SimpleGame> mode = std::make_unique<SimpleGame>(Desc());
    FrameworkTests::EventRecorder<GameOverEventArgs> overs{GameEntry::Event()};
    FrameworkTests::EventRecorder<GameSuccessEventArgs> successes{GameEntry::Event()};
};

TEST_F(SimpleGameTest, ARunShowsTheFighterThenTheMinimapCameraAndTheLevelsMonsters)
{
    GameEntry::DataNode().SetInt(Constant::DataNode::CurrentLevel, 9901);
    mode->Initialize();
    // The player's id is published during Initialize, before the fighter exists, so other code can
    // look it up by then.
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::PlayerId), mode->PlayerEntityId());
    EXPECT_EQ(SimpleGame::Current(), mode.get());
    EXPECT_EQ(mode->CurrentLevel(), 9901);
    EXPECT_FALSE(mode->IsLevelStarted());

    game.LoadAndFrame(); // the fighter is shown; its show event comes with the next frame
    game.LoadAndFrame();
    ASSERT_TRUE(mode->IsLevelStarted());
    EXPECT_EQ(mode->GameLevelTime, 60.0f);
    // This is the time left at which the airdrop is offered; the prompt test sees the offer at 40
    // s.
    EXPECT_EQ(mode->AirdropTimer(), 40.0f);
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::EnemyCount), 1);
    game.LoadAndFrame();
    // The minimap camera and the monsters are requested when the level starts, so they need one
    // more frame to appear.
    EXPECT_TRUE(GameEntry::Entity().HasEntity(mode->MapEntityId()));
    std::vector<Framework::Entity*> monsters;
    GameEntry::Entity().GetEntities(AssetUtility::GetEntityAsset("TestMonster"), monsters);
    ASSERT_EQ(monsters.size(), 1u);
    EXPECT_NE(dynamic_cast<Monster*>(monsters[0]->Logic()), nullptr);
}

TEST_F(SimpleGameTest, AMinuteLevelWarnsOnceAtTenSecondsAndIsLostOnceWhenTheTimeIsUp)
{
    Start(9901);
    // Stops at exactly 10.5 s left, so the next tick lands on 10.0 and must set the warning flag.
    while (mode->GameLevelTime > 10.5f)
    {
        Tick();
    }
    EXPECT_FALSE(mode->IsPlayTimeSound());
    Tick();
    EXPECT_TRUE(mode->IsPlayTimeSound());
    // Runs on from 10.0 to 0.5 s left. All these ticks are inside the warning range, yet the sound
    // may have been played just once.
    while (mode->GameLevelTime > 0.6f)
    {
        Tick();
    }
    EXPECT_EQ(Plays("sfx_low_time_warning"), 1);
    EXPECT_TRUE(overs.Events.empty());
    // Three ticks carry the time from 0.5 through zero to below it; the later ones must not fire a
    // second game over.
    Tick();
    Tick();
    Tick();
    EXPECT_TRUE(mode->GameOver());
    ASSERT_EQ(overs.Events.size(), 1u);
    EXPECT_EQ(overs.Events[0].Sender, mode.get());
    EXPECT_FALSE(mode->GameSucceed());
}

TEST_F(SimpleGameTest, KillingTheLastEnemyAtFiveSecondsWinsOnlyAfterTenSecondsOfTicking)
{
    Start(9901);
    // Ten ticks of 0.5 s bring the run to 5 s.
    for (int i = 0; i < 10; ++i)
    {
        Tick();
    }
    // Writing the node stands for the kill, since the mode judges by this count and not by the
    // entities.
    GameEntry::DataNode().SetInt(Constant::DataNode::EnemyCount, 0);
    Engine::LogCapture log;
    // The last pass of this loop ends at exactly 10.0 s and must still not win; the tick after it
    // reaches 10.5 s and does.
    while (mode->LifeTime() < 10.0f)
    {
        Tick();
        ASSERT_FALSE(mode->GameSucceed()) << mode->LifeTime();
    }
    Tick();
    EXPECT_TRUE(mode->GameSucceed());
    ASSERT_EQ(successes.Events.size(), 1u);
    EXPECT_EQ(successes.Events[0].Sender, mode.get());
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "闯关成功"), 1);
    // A won run must not announce itself again on later ticks.
    Tick();
    EXPECT_EQ(successes.Events.size(), 1u);
}

TEST_F(SimpleGameTest, ALevelCountingNoEnemiesIsWonAfterTenSeconds)
{
    Start(9902);
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::EnemyCount), 0);
    for (int i = 0; i < 20; ++i)
    {
        Tick();
    }
    EXPECT_FALSE(mode->GameSucceed()) << "exactly 10 s is not more than 10 s";
    Tick();
    EXPECT_TRUE(mode->GameSucceed());
    EXPECT_EQ(successes.Events.size(), 1u);
}

TEST_F(SimpleGameTest, ACivilianPenaltyThatUsesTheTimeUpEndsTheRunOnceAsATimeOut)
{
    Start(9901);
    // The time goes from 3.0 to 2.5 by the tick, then to -2.5 by the penalty. It jumps past zero,
    // so the loss cannot depend on hitting zero exactly.
    mode->GameLevelTime = 3.0f;
    Tick();
    mode->GameLevelTime -= 5.0f; // the main procedure's penalty for a killed civilian
    Tick();
    Tick();
    Tick();
    EXPECT_TRUE(mode->GameOver());
    EXPECT_EQ(overs.Events.size(), 1u);
}

TEST_F(SimpleGameTest, AStaleTimeOfTheLastRunDoesNotEndTheNextBeforeItsLevelStarts)
{
    Start(9901);
    // Leaves a negative time in the mode after the first run, which the next run must not take for
    // its own.
    mode->GameLevelTime = -1.0f;
    Tick();
    ASSERT_EQ(overs.Events.size(), 1u);

    mode->Shutdown();
    GameEntry::DataNode().SetInt(Constant::DataNode::CurrentLevel, 9901);
    mode->Initialize();
    // Update is called directly because Tick would also run a frame, and that could already bring
    // the fighter in.
    mode->Update(0.5f, 0.5f); // before the fighter is shown
    EXPECT_FALSE(mode->GameOver());
    game.LoadAndFrame();
    game.LoadAndFrame();
    // Starting the level overwrites the old time with the full minute.
    EXPECT_EQ(mode->GameLevelTime, 60.0f);
    EXPECT_EQ(overs.Events.size(), 1u);
}

TEST_F(SimpleGameTest, ALevelsBossesAreShownAnnouncingThemselvesAndCountedAmongTheEnemies)
{
    Start(9903);
    game.LoadAndFrame();
    // The level has no monsters, so this one enemy is the boss.
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::EnemyCount), 1);
    std::vector<Boss*> bosses;
    // Found by component type, because its asset is the same as the monster's.
    game.App.FindObjectsOfType<Boss>(bosses);
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0]->GetBossData()->Name, "泰坦暴君");
    EXPECT_TRUE(bosses[0]->GetBossData()->IsNeedTooltip);
}

TEST_F(SimpleGameTest, TheExtraTimeRewardReachesTheCurrentLevelGameWhileItLives)
{
    Start(9901);
    // The reward is reached through the static accessor, as code without a pointer to the mode has
    // to do it: 60 s left plus 60 s gives 120 s.
    SimpleGame::Current()->AddLevelTimer(60);
    EXPECT_EQ(mode->GameLevelTime, 120.0f);
    mode->Shutdown();
    mode.reset();
    // With the mode destroyed the accessor gives null, so callers have to check it before use.
    EXPECT_EQ(SimpleGame::Current(), nullptr);
}

// One channel and app type, with Prompts holding the expected outcome for them.
struct ChannelCase
{
    const char* Name;
    const char* Channel;
    int AppType;
    bool Prompts;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ChannelCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ChannelCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PromptTest : public SimpleGameTest, public ::testing::WithParamInterface<ChannelCase>
{
};

TEST_P(PromptTest, TheAirdropAndExtraTimePromptsComeOnlyOnHuaWeiBuildsThatAreNotFree)
{
    SetChannel(GetParam().Channel, GetParam().AppType);
    // The HUD puts the mode's offers on screen; its own transformation offer is not due.
    GameEntry::Setting().SetBool(Constant::Setting::Deformation, true);
    // The HUD is opened before the run, so it is there to take the first offer.
    ASSERT_NE(game.Open<GameForm>(UIFormId::GameForm), nullptr);
    Start(9901);
    // A negative value means that the prompt has not been seen. The first prompt to appear is
    // taken for the airdrop and the next one for the extra time; the text checks confirm that
    // order.
    float airdropAt = -1.0f;
    float addTimeAt = -1.0f;
    while (mode->GameLevelTime > 20.0f)
    {
        Tick();
        if (Prompt() != nullptr && airdropAt < 0.0f)
        {
            airdropAt = mode->GameLevelTime;
            EXPECT_EQ(PromptText("Panel/TipsText"), SimpleGame::AirdropTips);
            EXPECT_EQ(PromptText("Panel/SureBtn/Text"), "获取");
            game.Press(*Prompt(), "Panel/CancelBtn");
            // Runs frames without ticking the mode, so the form can close while the level's time
            // stands still. Otherwise the next pass could take the closing form for a new prompt.
            game.Seconds(0.5f);
        }
        else if (Prompt() != nullptr && addTimeAt < 0.0f)
        {
            addTimeAt = mode->GameLevelTime;
            EXPECT_EQ(PromptText("Panel/TipsText"), "再给我一分钟的时间！");
            EXPECT_EQ(PromptText("Panel/SureBtn/Text"), "加时");
            game.Press(*Prompt(), "Panel/SureBtn");
            // Accepting does not add time directly; it first asks the host for a rewarded advert
            // under this key.
            EXPECT_EQ(game.Host->RewardRequests().back(), "Setting.AddTime") << "the advert is asked for";
            game.Seconds(0.5f);
        }
    }
    if (GetParam().Prompts)
    {
        // From 60 s in steps of 0.5 s, 40.0 is reached after 40 ticks and 29.5 after 61, so each
        // offer must come on that very tick.
        EXPECT_EQ(airdropAt, 40.0f);
        EXPECT_EQ(addTimeAt, 29.5f);
        EXPECT_FALSE(game.Platform->IsAllowAddTime()) << "once per run";
    }
    else
    {
        EXPECT_LT(airdropAt, 0.0f);
        EXPECT_LT(addTimeAt, 0.0f);
    }
}

// The second and third cases each change one condition of the first, so the channel and the app
// type are both shown to matter on their own.
INSTANTIATE_TEST_SUITE_P(SimpleGame, PromptTest,
                         ::testing::Values(ChannelCase{"HuaWeiPaid", "HuaWei", 1, true},
                                           ChannelCase{"HuaWeiFree", "HuaWei", 0, false},
                                           ChannelCase{"OppoPaid", "Oppo", 1, false}));

TEST_F(SimpleGameTest, ALevelOfTheFighterIsWonTenSecondsInOnceItsMonsterIsDead)
{
    // The real player logic needs a fuller template than the light fighter, so it is replaced
    // before the run starts.
    game.Assets.SetTemplate(AssetUtility::GetEntityAsset("TestFighter"), PlayerTests::TestFighterTemplate);
    // Built without a description, the mode uses the real player, as the cast to Player below
    // confirms.
    mode = std::make_unique<SimpleGame>();
    Start(9901);
    auto* fighter = dynamic_cast<Player*>(GameEntry::Entity().GetEntity(mode->PlayerEntityId())->Logic());
    ASSERT_NE(fighter, nullptr);
    std::vector<Framework::Entity*> monsters;
    GameEntry::Entity().GetEntities(AssetUtility::GetEntityAsset("TestMonster"), monsters);
    ASSERT_EQ(monsters.size(), 1u);
    auto& monster = *static_cast<Monster*>(monsters[0]->Logic());
    // The monster must have found the real player as its target, both as a transform and as an
    // entity.
    EXPECT_EQ(monster.PlayerTransform(), &fighter->GetTransform());
    EXPECT_EQ(monster.PlayerEntity(), fighter);

    monster.ApplyDamage(fighter, 10000, DamageForceType::None, 0.0f);
    // A dead monster stays an entity until its death routine ends, so the enemy count is read
    // after it has gone.
    while (GameEntry::Entity().HasEntity(monster.Id()))
    {
        // Ticks by the fixture's frame time, so the mode's clock keeps pace with the frames that
        // drive the death routine.
        Tick(GameTests::GameFixture::Dt);
        // Also ends the loop if the monster never disappears.
        ASSERT_LT(mode->LifeTime(), 6.0f) << "the death routine ends in about 4 s";
    }
    EXPECT_EQ(GameEntry::DataNode().GetInt(Constant::DataNode::EnemyCount), 0);
    EXPECT_FALSE(mode->GameSucceed());
    // Runs on while the time is 10 s or less, because the win needs more than that; the tick that
    // ends the loop is the one that wins.
    while (mode->LifeTime() <= 10.0f)
    {
        Tick(GameTests::GameFixture::Dt);
    }
    EXPECT_TRUE(mode->GameSucceed());
    EXPECT_EQ(successes.Events.size(), 1u);
}

TEST(SimpleGame, TheGamesLevelGameShowsTheFighter)
{
    ProcedureMain::Desc procedure;
    GameSetup::RegisterGameModes(procedure);
    // Each entry pairs a mode value with a factory, which is called here to see what type it
    // creates.
    ASSERT_EQ(procedure.Games.size(), 2u);
    EXPECT_EQ(procedure.Games[0].first, GameMode::Survival);
    EXPECT_NE(dynamic_cast<SurvivalGame*>(procedure.Games[0].second().get()), nullptr);
    EXPECT_EQ(procedure.Games[1].first, GameMode::Simple);
    EXPECT_NE(dynamic_cast<SimpleGame*>(procedure.Games[1].second().get()), nullptr);
    const SimpleGame::Desc desc = SimpleGame::FighterDesc();
    EXPECT_TRUE(desc.PlayerLogic.Is<Player>());
    // The callbacks are checked for being set but are not called, since no game is running in this
    // test.
    EXPECT_TRUE(desc.ShowPlayer);
    EXPECT_TRUE(desc.DressPlayer);
}
} // namespace

namespace
{
// Covers an offer made while another prompt holds the form: the mode makes it once and the HUD
// keeps it until the form is free.
TEST_F(SimpleGameTest, AnOfferThatFindsTheTipsFormBusyWaitsOnTheHudUntilItIsFree)
{
    SetChannel("HuaWei", 1);
    GameEntry::Setting().SetBool(Constant::Setting::Deformation, true);
    ASSERT_NE(game.Open<GameForm>(UIFormId::GameForm), nullptr);
    // Opened by the test itself, so the form is taken before the level starts.
    TipsSmallForm* busy = game.Open<TipsSmallForm>(UIFormId::TipsSmallForm);
    ASSERT_NE(busy, nullptr);
    Start(9901);
    // Ends at 39.0 s left, just past the 40 s at which the airdrop is offered.
    while (mode->GameLevelTime > 39.0f)
    {
        Tick();
    }
    // The mode counts its offer as made although the player cannot see it yet.
    EXPECT_TRUE(mode->IsAirdroped());
    EXPECT_EQ(Prompt(), busy) << "still the other prompt";
    busy->Close(true);
    // Plain frames without a tick, so the prompt that appears comes from the offer the HUD kept
    // and not from a new one by the mode.
    game.LoadAndFrame();
    game.LoadAndFrame();
    ASSERT_NE(Prompt(), nullptr);
    EXPECT_EQ(PromptText("Panel/TipsText"), SimpleGame::AirdropTips);
}
} // namespace
