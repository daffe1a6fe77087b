/*
 * Follows a targetable object from its show through blows and knock-downs to its death. A blow
 * enters through ApplyDamage, shakes the camera, may start a knock-down and ends in OnApplyDamage
 * of the Target. A dead enemy waits two seconds, blinks for about two more and is then counted,
 * paid for and hidden; variants check the shortcuts and interruptions on that way. Tests set the
 * game mode before showing an object, because it is read at the show. Timings are in frames, 120
 * of them making two seconds.
 */
#include "engine/core/Log.h"
#include "engine/kits/Tween.h"
#include "engine/rendering/Renderer.h"
#include "game/economy/CoinComponent.h"
#include "tests/game/entities/CombatTestObjects.h"

#include <gtest/gtest.h>

namespace
{
using namespace CombatTests;
using Engine::LogCapture;
using Engine::LogLevel;

class TargetableObjectTest : public CombatFixture
{
  protected:
    // Has to run before Show: the object copies the mode when it is shown and warns if the node is
    // missing.
    void SetMode(GameMode mode) { GameEntry::DataNode().SetInt("GameMode", static_cast<int>(mode)); }

    // The renderers of a target's body, in tree order.
    static std::vector<Engine::Renderer*> Renderers(Target& target)
    {
        // The standard body gives two renderers, that of the root and that of its child Head; the
        // bare body gives none.
        return target.GetGameObject().GetComponentsInChildren<Engine::Renderer>(true);
    }
};

TEST_F(TargetableObjectTest, AShowKeepsTheDataAndTheGameModeOfTheRun)
{
    SetMode(GameMode::Survival);
    Target& target = Show(CampType::Enemy, 50, 10, 5);
    ASSERT_NE(target.GetTargetableObjectData(), nullptr);
    EXPECT_EQ(target.GetTargetableObjectData()->HP(), 50);
    EXPECT_EQ(target.GetGameMode(), GameMode::Survival);
    EXPECT_FALSE(target.IsDead());
}

TEST_F(TargetableObjectTest, AShowWithoutAGameModeWarnsAndKeepsTheLastOne)
{
    SetMode(GameMode::Survival);
    Target& target = Show(CampType::Enemy, 50, 10, 5);
    // The instance goes back to the pool with Survival still stored in it, which is the value the
    // next show has to fall back on.
    GameEntry::Entity().HideEntity(target.Id());
    GameEntry::DataNode().Remove("GameMode");

    LogCapture log;
    const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
    GameEntry::Entity().ShowEntity<Target>(
        id, BodyAsset, "Monster", 0,
        Engine::UserData(std::make_shared<TargetData>(id, CampType::Enemy, 5, 1, 1)));
    game.Assets.Pump();
    ASSERT_EQ(GameEntry::Entity().GetEntity(id)->Logic(), &target); // the pooled instance again
    EXPECT_EQ(log.Count(LogLevel::Warning, "Can not get GameMode:Data node 'GameMode' is not set."), 1);
    EXPECT_EQ(target.GetGameMode(), GameMode::Survival);
}

TEST_F(TargetableObjectTest, AShowWithOtherDataIsAnErrorAndTheObjectCountsAsDead)
{
    SetMode(GameMode::Simple);
    // Derives from EntityData but not from TargetableObjectData, so the entity layer accepts it
    // and the error comes from the targetable layer.
    class OtherData final : public EntityData
    {
      public:
        explicit OtherData(int id) : EntityData(id, 1) {}
    };
    LogCapture log;
    const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
    GameEntry::Entity().ShowEntity<Target>(id, BodyAsset, "Monster", 0,
                                           Engine::UserData(std::make_shared<OtherData>(id)));
    game.Assets.Pump();
    auto* target = static_cast<Target*>(GameEntry::Entity().GetEntity(id)->Logic());
    EXPECT_EQ(log.Count(LogLevel::Error, "Targetable object data is invalid."), 1);
    EXPECT_EQ(target->GetTargetableObjectData(), nullptr);
    // Without data there are no hit points to read, and the object then counts as dead.
    EXPECT_TRUE(target->IsDead());
}

TEST_F(TargetableObjectTest, EveryHitShakesTheMainCameraWhichComesBackToItsOrigin)
{
    SetMode(GameMode::Simple);
    Target& target = Show(CampType::Enemy, 50, 10, 5);
    // Moves the camera off its origin first, which shows that a shake ends at local zero and not
    // where the camera stood before the blow.
    MainCamera->GetTransform().SetLocalPosition(Engine::Vec3(0.5f, 0.0f, 0.0f));
    auto& tween = *game.App.GetSubsystem<Engine::Tween>();

    target.ApplyDamage(nullptr, 3, DamageForceType::None, 0.0f);
    game.Frame(30);
    target.ApplyDamage(nullptr, 3, DamageForceType::None, 0.0f);
    // The shake of the first blow is still running after 30 frames, half a second, and the second
    // blow adds one of its own instead of replacing it.
    EXPECT_EQ(tween.RunningCount(), 2u);
    game.Frame(95);
    EXPECT_EQ(tween.RunningCount(), 0u);
    EXPECT_EQ(MainCamera->GetTransform().LocalPosition(), Engine::Vec3(0.0f));
}

TEST_F(TargetableObjectTest, AHitWithoutForceHandsTheDamageOnWithoutAnimationAndDoesNotKnockDown)
{
    SetMode(GameMode::Simple);
    Target& target = Show(CampType::Enemy, 50, 10, 5);
    Target& attacker = Show(CampType::Player, 100, 30, 0);
    // A force of 4 is passed on purpose: with the type None it must not start a knock-down.
    target.ApplyDamage(&attacker, 7, DamageForceType::None, 4.0f);
    ASSERT_EQ(target.Hits.size(), 1u);
    EXPECT_EQ(target.Hits[0].Attacker, &attacker);
    EXPECT_EQ(target.Hits[0].Damage, 7);
    EXPECT_FALSE(target.Hits[0].IsPlayAnimation);
    EXPECT_TRUE(target.KnockDownsStarted.empty());
    EXPECT_EQ(target.GetTargetableObjectData()->HP(), 43);
}

TEST_F(TargetableObjectTest, AHitTheFlyDuringAKnockDownRestartsItWithTheNewForce)
{
    SetMode(GameMode::Simple);
    Target& target = Show(CampType::Enemy, 50, 10, 5);
    target.ApplyDamage(nullptr, 1, DamageForceType::Back, 2.0f);
    game.Frame(10);
    EXPECT_TRUE(target.IsRoutineRunning(TargetableObject::KnockDownRoutineName));
    target.ApplyDamage(nullptr, 1, DamageForceType::HitTheFly, 9.0f);
    EXPECT_EQ(target.KnockDownsStarted, (std::vector<float>{2.0f, 9.0f}));
    // The first knock-down would have ended 20 frames after the second blow, within these 29. The
    // second needs its full 30, so neither has finished yet.
    game.Frame(29);
    EXPECT_EQ(target.KnockDownsFinished, 0); // the first was cancelled
    game.Frame(2);
    EXPECT_EQ(target.KnockDownsFinished, 1);
}

TEST_F(TargetableObjectTest, TheBaseKnockDownWaitsOneFrame)
{
    SetMode(GameMode::Simple);
    // Leaves KnockDownSequence alone, so the routine of the base class is what runs here.
    struct Plain final : TargetableObject
    {
        ImpactData GetImpactData() const override { return ImpactData(CampType::Enemy, 1, 1, 1); }
    };
    const int id = EntityExtension::GenerateSerialId(GameEntry::Entity());
    GameEntry::Entity().ShowEntity<Plain>(
        id, BareAsset, "Monster", 0,
        Engine::UserData(std::make_shared<TargetData>(id, CampType::Enemy, 5, 1, 1)));
    game.Assets.Pump();
    auto* plain = static_cast<Plain*>(GameEntry::Entity().GetEntity(id)->Logic());
    plain->KnockDown(1.0f);
    EXPECT_TRUE(plain->IsRoutineRunning(TargetableObject::KnockDownRoutineName));
    game.Frame();
    EXPECT_FALSE(plain->IsRoutineRunning(TargetableObject::KnockDownRoutineName));
}

// One way for an enemy to die, with the coins and the banner text expected for it. Name also
// becomes the suffix of the test name, so it has to be unique and made of letters, digits or
// underscores.
struct DeathCase
{
    const char* Name;
    GameMode Mode;
    bool Boss;
    int Reward;
    const char* Message;
};

// GoogleTest finds this function by its argument type and prints the name in its messages; without
// it the parameter would appear as raw bytes.
void PrintTo(const DeathCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Joins the fixture with the parameter, so a test body can use both Show and GetParam.
class TargetableObjectDeath : public TargetableObjectTest, public ::testing::WithParamInterface<DeathCase>
{
};

TEST_P(TargetableObjectDeath, AnEnemyBlinksThenIsCountedPaidAndHidden)
{
    const DeathCase& c = GetParam();
    SetMode(c.Mode);
    GameEntry::DataNode().SetInt("EnemyCount", 5);
    game.Frame(); // the coin balance loads
    const int coinsBefore = GameEntry::Coin().CoinCount();
    Target& target = Show(CampType::Enemy, 10, 10, 5);
    target.Boss = c.Boss;
    // Kept for the check after the hide: the pool holds on to the body, so these pointers stay
    // valid.
    const std::vector<Engine::Renderer*> body = Renderers(target);
    ASSERT_EQ(body.size(), 2u);

    // Damage equal to the hit points kills, as 10 - 10 leaves 0.
    target.ApplyDamage(nullptr, 10, DamageForceType::None, 0.0f);
    ASSERT_TRUE(target.IsDead());
    game.Frame(119); // the two seconds before the blinking
    EXPECT_TRUE(body[0]->Enabled() && body[1]->Enabled());

    int offFrames = 0;
    int onFrames = 0;
    // 119 + 118 = 237 frames, just short of the 240 that the delay and the blinking take together,
    // so the body has to be shown throughout.
    for (int frame = 0; frame < 118; ++frame)
    {
        game.Frame();
        ASSERT_TRUE(IsShown(target)) << "blink frame " << frame;
        EXPECT_EQ(body[0]->Enabled(), body[1]->Enabled());
        (body[0]->Enabled() ? onFrames : offFrames)++;
    }
    // Asks for a fair number of frames in both states without fixing the blinking rhythm.
    EXPECT_GT(onFrames, 10);
    EXPECT_GT(offFrames, 10);
    // Counting and payment wait for the end of the blinking, so nothing has changed yet.
    EXPECT_EQ(EnemyCount(), 5);
    EXPECT_TRUE(tooltips.Events.empty());

    // Goes to frame 241, just past the end of the blinking.
    game.Frame(4);
    EXPECT_FALSE(IsShown(target));
    EXPECT_EQ(EnemyCount(), 4);
    EXPECT_EQ(GameEntry::Coin().CoinCount(), coinsBefore + c.Reward);
    game.Frame(); // the banner's event is queued
    ASSERT_EQ(tooltips.Events.size(), 1u);
    EXPECT_EQ(tooltips.Events[0].Sender, &target);
    EXPECT_EQ(tooltips.Events[0].Copy.Tooltip, c.Message);
    EXPECT_FLOAT_EQ(tooltips.Events[0].Copy.ActiveTime, 5.0f);
    // The pooled body shows whole again next time.
    EXPECT_TRUE(body[0]->Enabled() && body[1]->Enabled());
}

// The mode decides whether the text ends with the remaining enemies, which is 5 - 1 = 4 in the
// Simple mode and left out in Survival. The boss flag alone raises the reward from 10 to 50.
INSTANTIATE_TEST_SUITE_P(
    Kills, TargetableObjectDeath,
    ::testing::Values(DeathCase{"LevelGame", GameMode::Simple, false, 10,
                                "恭喜您成功消灭一个敌人！\r\n获得金币：10\r\n当前剩余敌人数量：4"},
                      DeathCase{"SurvivalGame", GameMode::Survival, false, 10,
                                "恭喜您成功消灭一个敌人！\r\n获得金币：10"},
                      DeathCase{"BossInTheLevelGame", GameMode::Simple, true, 50,
                                "恭喜您成功消灭一个敌人！\r\n获得金币：50\r\n当前剩余敌人数量：4"},
                      DeathCase{"BossInTheSurvivalGame", GameMode::Survival, true, 50,
                                "恭喜您成功消灭一个敌人！\r\n获得金币：50"}),
    [](const ::testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.Name); });

TEST_F(TargetableObjectTest, AnEnemyHiddenWhileBlinkingIsNeitherCountedNorPaid)
{
    SetMode(GameMode::Simple);
    GameEntry::DataNode().SetInt("EnemyCount", 5);
    game.Frame();
    const int coinsBefore = GameEntry::Coin().CoinCount();
    Target& target = Show(CampType::Enemy, 10, 10, 5);
    target.ApplyDamage(nullptr, 10, DamageForceType::None, 0.0f);
    // 120 frames of delay and 30 of blinking, so the hide hits the middle of the blinking routine.
    game.Frame(150);
    ASSERT_TRUE(target.IsRoutineRunning(TargetableObject::FlickerRoutineName));
    target.HideEntitySafe(); // a restart
    // Far more than the 90 frames the blinking had left, so a routine that survived the hide would
    // have counted and paid by now.
    game.Frame(300);
    EXPECT_EQ(EnemyCount(), 5);
    EXPECT_EQ(GameEntry::Coin().CoinCount(), coinsBefore);
    EXPECT_TRUE(tooltips.Events.empty());
    EXPECT_FALSE(IsShown(target));
}

TEST_F(TargetableObjectTest, AnObjectThatSkipsTheBlinkingIsCountedPaidAndHiddenInTheFrameItDies)
{
    SetMode(GameMode::Survival);
    GameEntry::DataNode().SetInt("EnemyCount", 3);
    game.Frame();
    const int coinsBefore = GameEntry::Coin().CoinCount();
    Target& target = Show(CampType::Enemy, 10, 10, 5);
    target.Flicker = true;
    // No frame runs after this blow, so the checks below cover what happens inside the call. The
    // damage of 12 exceeds the 10 hit points, which still counts as a single death.
    target.ApplyDamage(nullptr, 12, DamageForceType::None, 0.0f);
    EXPECT_FALSE(IsShown(target));
    EXPECT_EQ(EnemyCount(), 2);
    EXPECT_EQ(GameEntry::Coin().CoinCount(), coinsBefore + 10);
}

TEST_F(TargetableObjectTest, AnEnemyWithoutRenderersIsHiddenAfterTheDelayAlone)
{
    SetMode(GameMode::Simple);
    GameEntry::DataNode().SetInt("EnemyCount", 2);
    Target& target = Show(CampType::Enemy, 10, 10, 5, {}, BareAsset);
    target.ApplyDamage(nullptr, 10, DamageForceType::None, 0.0f);
    game.Frame(119);
    EXPECT_TRUE(IsShown(target));
    // 121 frames in all: the delay is over and no blinking follows, because there is nothing to
    // switch on and off.
    game.Frame(2);
    EXPECT_FALSE(IsShown(target));
    EXPECT_EQ(EnemyCount(), 1);
}

TEST_F(TargetableObjectTest, ADeathOutsideTheEnemyCampStartsNoRoutine)
{
    SetMode(GameMode::Simple);
    GameEntry::DataNode().SetInt("EnemyCount", 2);
    Target& player = Show(CampType::Player, 10, 10, 5);
    player.ApplyDamage(nullptr, 10, DamageForceType::None, 0.0f);
    EXPECT_TRUE(player.IsDead());
    EXPECT_FALSE(player.IsRoutineRunning(TargetableObject::HideEntityDelayRoutineName));
    // Longer than the 241 frames in which an enemy is gone, so a player still shown here is not
    // waiting to be hidden.
    game.Frame(300);
    EXPECT_TRUE(IsShown(player));
    EXPECT_EQ(EnemyCount(), 2);
}

TEST_F(TargetableObjectTest, HidingAnAlreadyHiddenObjectDoesNothing)
{
    SetMode(GameMode::Simple);
    Target& target = Show(CampType::Enemy, 10, 10, 5);
    target.HideEntitySafe();
    // Opened after the first hide, so it catches what the second one logs.
    LogCapture log;
    target.HideEntitySafe();
    EXPECT_TRUE(log.Lines().empty());
}
} // namespace
