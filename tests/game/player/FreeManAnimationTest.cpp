#include "game/player/FreeManAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/kits/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/templates/Template.h"
#include "game/entities/AIUtility.h"
#include "game/modes/AttackFreeManEventArgs.h"
#include "game/modes/ShowTooltipEventArgs.h"
#include "tests/framework/root/TestFramework.h"
#include "tests/game/enemies/MonsterTestScene.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
using namespace MonsterTests;
using Engine::Vec3;

// A civilian of the content (its template, controller and hit clip) walking a straight path past
// the fighter's stand-in, which faces it from 2 m away.
class FreeManAnimationTest : public MonsterScene
{
  protected:
    FreeManAnimationTest() : MonsterScene(GameTests::GameFixtureOptions{true})
    {
        std::ifstream file(std::string(QUORVANE_CONTENT_DIR) +
                           "/Assets/GameMain/Entities/Props/CivilianWoman.json");
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        const auto civilian = Engine::Template::Parse(text.str(), "CivilianWoman.json", error);
        EXPECT_TRUE(civilian) << error;
        walker = &civilian->Instantiate(game.App, game.MainScene);
        walker->GetTransform().SetPosition(Vec3(10.0f, 0.0f, 22.0f));
        auto& walk = walker->AddComponent<Engine::PathFollower>();
        walk.Waypoints = {Vec3(10.0f, 0.0f, 22.0f), Vec3(-10.0f, 0.0f, 22.0f)};
        // Slow enough that the settling frames below hardly move the civilian away from the centre
        // of the blow.
        walk.Speed = 0.5f;
        man = walker->GetComponentInChildren<FreeManAnimation>();
        player = &ShowPlayer(Vec3(10.0f, 0.0f, 20.0f));
        game.Frame(6); // a physics step puts the walker's collider where it stands
    }

    // An area blow of the fighter 2 m ahead, radius 1.
    void Blow() { AIUtility::PlayerAttack(*player, 2.0f, 1.0f, DamageForceType::None, 0.0f); }

    // Time passes in whole frames, so a run can last up to about a frame longer than asked; the
    // tests leave a margin around the five seconds for this.
    void RunFor(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += GameTests::GameFixture::Dt)
        {
            game.Frame();
        }
    }

    Engine::GameObject* walker = nullptr;
    FreeManAnimation* man = nullptr;
    PlayerStandIn* player = nullptr;
    // The recorders listen from construction on; the base scene is built before them, so the event
    // manager is there by then.
    FrameworkTests::EventRecorder<AttackFreeManEventArgs> penalties{GameEntry::Event()};
    FrameworkTests::EventRecorder<ShowTooltipEventArgs> tooltips{GameEntry::Event()};
};

TEST_F(FreeManAnimationTest, ABlowReachingACivilianCostsExactlyFiveSecondsOnce)
{
    ASSERT_NE(man, nullptr);
    EXPECT_FALSE(man->IsMan);
    Blow();
    EXPECT_TRUE(man->IsDeath());
    EXPECT_EQ(walker->GetComponent<Engine::PathFollower>(), nullptr) << "it stops walking for good";
    game.Frame();
    // After one frame the animator may still be blending, so Hit2 counts either as the current
    // state or as the next one.
    EXPECT_TRUE(man->GetAnimator()->IsInState(0, "Hit2") ||
                man->GetAnimator()->GetNextStateName(0) == "Hit2");
    ASSERT_EQ(tooltips.Events.size(), 1u);
    EXPECT_EQ(tooltips.Events[0].Copy.Tooltip, FreeManAnimation::HitTooltip);
    EXPECT_EQ(tooltips.Events[0].Sender, man);
    EXPECT_EQ(player->Hits.size(), 0u);

    // The penalty is bracketed: none after 4.8 s, one after 4.8 + 0.4 = 5.2 s.
    RunFor(4.8f);
    EXPECT_TRUE(penalties.Events.empty());
    EXPECT_FALSE(walker->GetComponent<Engine::BoxCollider>()->Enabled())
        << "the hit clip's Death turned it off";
    RunFor(0.4f);
    ASSERT_EQ(penalties.Events.size(), 1u);
    EXPECT_EQ(penalties.Events[0].Copy.ReduceTimer, 5.0f);
    EXPECT_FALSE(man->GetGameObject().ActiveSelf());

    Blow();
    RunFor(6.0f);
    EXPECT_EQ(penalties.Events.size(), 1u) << "a civilian costs the run once";
}

// The second blow restarts the wait. At 1.0 + 4.9 = 5.9 s a timer from the first blow would
// already have run out, yet nothing has come; by 6.2 s there is one penalty, and five more seconds
// bring no second.
TEST_F(FreeManAnimationTest, ACivilianHitTwiceIsPenalisedOnceFiveSecondsAfterTheLastBlow)
{
    Blow();
    RunFor(1.0f);
    Blow();
    RunFor(4.9f);
    EXPECT_TRUE(penalties.Events.empty());
    RunFor(0.3f);
    ASSERT_EQ(penalties.Events.size(), 1u);
    RunFor(5.0f);
    EXPECT_EQ(penalties.Events.size(), 1u);
}

TEST_F(FreeManAnimationTest, OnceItsColliderIsOffACivilianIsNoLongerHit)
{
    walker->GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    // A frame passes so that physics takes up the disabled collider before the blow looks for
    // targets.
    game.Frame();
    Blow();
    EXPECT_FALSE(man->IsDeath());
    EXPECT_NE(walker->GetComponent<Engine::PathFollower>(), nullptr);
}
} // namespace
