/*
 * Exercises the visible and audible side of a shown fighter: the parts it finds in its asset, the
 * animation receivers on its model and rings, and the blows, effects and sounds that their methods
 * set off. The tests show a fighter in a game of their own, then check it as it stands, call the
 * receivers directly as an animation clip would, or fire game events. Two table-driven tests build
 * a new game for each row, so the hits and sounds of one call cannot be counted for the next.
 */
#include "engine/core/Log.h"
#include "engine/kits/ShadowProjector.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "framework/sound/PlaySoundSuccessEventArgs.h"
#include "game/entry/Constant.h"
#include "game/modes/PlayerAttack2EventArgs.h"
#include "game/player/PlayerAircraftAnimation.h"
#include "game/player/PlayerAnimation.h"
#include "tests/game/player/PlayerTestFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using namespace PlayerTests;

// The path is relative to the fighter's root object, and a path that is not found is printed with
// the failure.
Engine::GameObject& Part(Player& fighter, const char* path)
{
    Engine::GameObject* part = fighter.GetGameObject().Find(path);
    EXPECT_NE(part, nullptr) << path;
    return *part;
}

TEST(PlayerPresentation, AShowFindsEveryPartOfTheAsset)
{
    PlayerGame g;
    Player& fighter = g.Show();

    EXPECT_EQ(fighter.GetAnimator(), Part(fighter, "Model").GetComponent<Engine::Animator>());
    auto* animation = Part(fighter, "Model").GetComponent<PlayerAnimation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetPlayer(), &fighter);
    // These are the values for a model whose asset sets no skill reach; a later test sets 2.5 and
    // 4 in the asset and expects those to survive the show.
    EXPECT_FLOAT_EQ(animation->SkillRadius, 1.0f);
    EXPECT_FLOAT_EQ(animation->SkillDistance, 1.0f);
    for (const char* ring : {"FlyRing/Body", "FlyRing2/Body"})
    {
        auto* receiver = Part(fighter, ring).GetComponent<PlayerAircraftAnimation>();
        ASSERT_NE(receiver, nullptr) << ring;
        EXPECT_EQ(receiver->GetPlayer(), &fighter) << ring;
    }
    EXPECT_EQ(fighter.PlayerAircraftBody(), Part(fighter, "FlyRing/Body").GetComponent<Engine::Animator>());
    EXPECT_EQ(fighter.PlayerAircraftBody2(), Part(fighter, "FlyRing2/Body").GetComponent<Engine::Animator>());

    // Order matters here as well as number: the torso is expected first and the legs second. The
    // size is asserted first because the two lines after it index the list.
    ASSERT_EQ(fighter.BodyMeshRenderers().size(), 2u);
    EXPECT_EQ(fighter.BodyMeshRenderers()[0].Get(),
              Part(fighter, "Model/Torso").GetComponent<Engine::MeshRenderer>());
    EXPECT_EQ(fighter.BodyMeshRenderers()[1].Get(),
              Part(fighter, "Model/Legs").GetComponent<Engine::MeshRenderer>());
    EXPECT_EQ(fighter.WeaponPoints().size(), 1u);
    EXPECT_EQ(fighter.PlayerEngines().size(), 2u) << "the engines are off, and found all the same";
    EXPECT_EQ(fighter.Skill1ParticleSystems().size(), 1u);
    EXPECT_EQ(fighter.Skill2ParticleSystems().size(), 1u);
    EXPECT_EQ(fighter.WeaponEffect(), &Part(fighter, "Model/WeaponEffect"));

    Engine::GameObject& shadow = Part(fighter, "Shadow");
    EXPECT_EQ(shadow.Layer(), Constant::Layer::ShadowProjectorLayer());
    EXPECT_EQ(shadow.GetTransform().LocalScale(), Engine::Vec3(2.0f));
    // Showing a fighter also makes it the current player, which other code reaches without holding
    // a reference to it.
    EXPECT_EQ(Player::Current(), &fighter);
}

TEST(PlayerPresentation, APooledFighterKeepsItsComponentsAndRingsFromTheFirstShow)
{
    PlayerGame g;
    Player& fighter = g.Show();
    // The ring is remembered before the hide so that the second show can be compared with the
    // first.
    Engine::Animator* ring = fighter.PlayerAircraftBody();
    EntityExtension::HideEntity(GameEntry::Entity(), fighter);
    // A frame runs after the hide, so the fighter is back in its pool before the next show asks
    // for one.
    g.Game.Frame();

    Engine::LogCapture log;
    Player& again = g.Show();
    EXPECT_EQ(&again, &fighter) << "the pool gives the same instance back";
    // The second show finds the component left by the first and logs that, where adding another
    // would leave two receivers on the model. The counts below check the same thing for the model
    // and the ring.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "找到玩家动画组件"), 1);
    std::vector<PlayerAnimation*> animations;
    Part(again, "Model").GetComponents<PlayerAnimation>(animations);
    EXPECT_EQ(animations.size(), 1u);
    std::vector<PlayerAircraftAnimation*> receivers;
    Part(again, "FlyRing/Body").GetComponents<PlayerAircraftAnimation>(receivers);
    EXPECT_EQ(receivers.size(), 1u);
    EXPECT_EQ(again.PlayerAircraftBody(), ring);
    // Zero means that no flying form is chosen, so a reused fighter starts on foot.
    EXPECT_EQ(again.FlyIndex(), 0);
}

TEST(PlayerPresentation, AModelThatBringsItsOwnAnimationComponentKeepsItsSkillReachAndGetsItsRings)
{
    std::string asset = TestFighterTemplate;
    const std::string animator = R"("components": [ {"type": "Animator", "controller": {)";
    // The extra component goes in front of the Animator, so it comes first in the model's list and
    // must still end up with the fighter's animator. The searched text has to match the template
    // exactly: if it is absent, find returns npos and replace throws out_of_range.
    asset.replace(asset.find(animator), animator.size(),
                  R"("components": [ {"type": "PlayerAnimation", "skillRadius": 2.5, "skillDistance": 4},
                                     {"type": "Animator", "controller": {)");
    PlayerGame g;
    Engine::LogCapture log;
    Player& fighter = g.Show({}, {0.0f, 0.1f, 0.0f}, asset);
    // One message shows that the component from the asset was found and used, and the reach values
    // below show that the show did not overwrite them.
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "找到玩家动画组件"), 1);
    auto* animation = Part(fighter, "Model").GetComponent<PlayerAnimation>();
    EXPECT_FLOAT_EQ(animation->SkillRadius, 2.5f);
    EXPECT_FLOAT_EQ(animation->SkillDistance, 4.0f);
    EXPECT_EQ(animation->GetPlayer(), &fighter);
    EXPECT_EQ(animation->GetAnimator(), fighter.GetAnimator());
    EXPECT_NE(fighter.PlayerAircraftBody2(), nullptr);
    EXPECT_EQ(Part(fighter, "FlyRing2/Body").GetComponent<PlayerAircraftAnimation>()->GetPlayer(), &fighter);
}

TEST(PlayerPresentation, AFighterWithoutRingsIsWarnedAboutAndStillShown)
{
    PlayerGame g;
    Engine::LogCapture log;
    // This asset has a model with an animator and nothing else: no rings, renderers, weapon points
    // or character controller.
    Player& fighter = g.Show({}, {0.0f, 0.1f, 0.0f}, R"({"name": "Bare", "tag": "Player",
        "children": [ {"name": "Model", "components": [ {"type": "Animator"} ]} ]})");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "翅膀动画为空"), 1);
    EXPECT_TRUE(g.IsShown());
    EXPECT_NE(fighter.GetCharacterController(), nullptr) << "a controller is added when the asset has none";
    // Nothing is expected of these calls except that they get through: choosing a form, shooting
    // and three frames of logic all have to cope with rings that are null.
    PlayerGame::FireFly(1);
    fighter.Shoot();
    g.Game.Frame(3);
}

TEST(PlayerPresentation, ShowRingWithoutAFormOnlyTurnsTheWeaponEffectOff)
{
    PlayerGame g;
    Player& fighter = g.Show();
    auto* animation = Part(fighter, "Model").GetComponent<PlayerAnimation>();
    // No form has been chosen at this point, so there is no ring to start and both ring animators
    // have to stay in Idle.
    animation->ShowRing();
    EXPECT_FALSE(fighter.WeaponEffect()->ActiveSelf());
    EXPECT_TRUE(fighter.PlayerAircraftBody()->IsInState(0, "Idle"));
    EXPECT_TRUE(fighter.PlayerAircraftBody2()->IsInState(0, "Idle"));
}

TEST(PlayerPresentation, HandEffectsAreSwitchedWhetherOrNotTheyAreOn)
{
    PlayerGame g;
    Player& fighter = g.Show();
    auto* animation = Part(fighter, "Model").GetComponent<PlayerAnimation>();
    // The effects are hidden first and then shown, so the second call has to find objects that are
    // inactive by then.
    animation->HideHandEffect();
    EXPECT_FALSE(Part(fighter, "Model/HandEffect").ActiveSelf());
    EXPECT_FALSE(Part(fighter, "Model/OffHandEffect").ActiveSelf());
    animation->ShowHandEffect();
    EXPECT_TRUE(Part(fighter, "Model/HandEffect").ActiveSelf());
    EXPECT_TRUE(Part(fighter, "Model/OffHandEffect").ActiveSelf());
}

TEST(PlayerPresentation, HidingTheBodySwitchesTheModelAndInTheFlyingFormTheEngines)
{
    PlayerGame g;
    Player& fighter = g.Show();
    auto* torso = Part(fighter, "Model/Torso").GetComponent<Engine::MeshRenderer>();
    // Called on the fighter with no form chosen, this turns off the model's renderers and leaves
    // the engines alone.
    fighter.HideBody();
    EXPECT_FALSE(torso->Enabled());
    EXPECT_FALSE(Part(fighter, "FlyRing2/Body/EngineL").ActiveSelf()) << "engines only follow in form 2";
    fighter.ShowBody();
    EXPECT_TRUE(torso->Enabled());

    PlayerGame::FireFly(2);
    // In form 2 the ring's receiver swaps the two looks: the torso and weapon effect go off and
    // both engines come on. No frame runs after FireFly, so the form has to be set by the time
    // that call returns.
    Part(fighter, "FlyRing2/Body").GetComponent<PlayerAircraftAnimation>()->HideBody();
    EXPECT_FALSE(torso->Enabled());
    EXPECT_FALSE(fighter.WeaponEffect()->ActiveSelf());
    EXPECT_TRUE(Part(fighter, "FlyRing2/Body/EngineL").ActiveSelf());
    EXPECT_TRUE(Part(fighter, "FlyRing2/Body/EngineR").ActiveSelf());
    // HideRing is the way back and has to undo all three changes: model on, weapon effect on,
    // engines off.
    Part(fighter, "FlyRing2/Body").GetComponent<PlayerAircraftAnimation>()->HideRing();
    EXPECT_TRUE(torso->Enabled());
    EXPECT_TRUE(fighter.WeaponEffect()->ActiveSelf());
    EXPECT_FALSE(Part(fighter, "FlyRing2/Body/EngineL").ActiveSelf());
}

TEST(PlayerPresentation, TheSkillEffectsPlayAndStopWithTheirClips)
{
    PlayerGame g;
    Player& fighter = g.Show();
    auto* animation = Part(fighter, "Model").GetComponent<PlayerAnimation>();
    auto* skill1 = Part(fighter, "Effects/Skill1").GetComponent<Engine::ParticleSystem>();
    auto* skill2 = Part(fighter, "Effects/Skill2").GetComponent<Engine::ParticleSystem>();
    animation->ShowSkill1Effect();
    EXPECT_TRUE(skill1->IsPlaying());
    EXPECT_FALSE(skill2->IsPlaying());
    // Skill 2 starts while skill 1 is still running, so that stopping skill 1 can be seen to leave
    // skill 2 playing.
    animation->ShowSkill2Effect();
    animation->HideSkill1Effect();
    // Stopping is judged by emission, not by IsPlaying, so the check does not depend on whether
    // particles already in the air count as playing.
    EXPECT_FALSE(skill1->IsEmitting());
    EXPECT_TRUE(skill2->IsPlaying());
    animation->HideSkill2Effect();
    EXPECT_FALSE(skill2->IsEmitting());
}

// One row of the blow table: a call, which of the two dummies it must hit, and the knock-down that
// each dummy it hits must start.
struct BlowCase
{
    const char* Name;
    std::function<void(Player&)> Call;
    bool HitsNear;   // a target 0.45 m ahead
    bool HitsFar;    // a target 3 m ahead
    float KnockDown; // 0: none
};

TEST(PlayerPresentation, EachClipCallStrikesItsOwnBlow)
{
    // Both helpers look the component up at the time of the call, because each row is run against
    // a newly built fighter.
    auto model = [](Player& p) { return p.GetGameObject().Find("Model")->GetComponent<PlayerAnimation>(); };
    auto ring = [](Player& p)
    { return p.GetGameObject().Find("FlyRing/Body")->GetComponent<PlayerAircraftAnimation>(); };
    // AttackedDamage(3, 0.5) strikes a sphere of 0.5 m around a point 3 m ahead, so it covers 2.5
    // m to 3.5 m and reaches the far dummy alone. Check5Hit is expected to hit neither dummy.
    // AddForce and ForceBack pass their argument on as the knock-down value, here 7 and 9.
    const BlowCase cases[] = {
        {"Attack1", [&](Player& p) { model(p)->Attack1(); }, true, false, 0.0f},
        {"Check4Hit", [&](Player& p) { model(p)->Check4Hit(); }, true, false, 0.0f},
        {"Check5Hit", [&](Player& p) { model(p)->Check5Hit(); }, false, false, 0.0f},
        {"AttackedDamage", [&](Player& p) { model(p)->AttackedDamage(3.0f, 0.5f); }, false, true, 0.0f},
        {"AddForce", [&](Player& p) { model(p)->AddForce(7.0f); }, true, false, 7.0f},
        {"ForceBack", [&](Player& p) { model(p)->ForceBack(9.0f); }, false, true, 9.0f},
        {"Skill1", [&](Player& p) { model(p)->Skill1(); }, true, true, 0.0f},
        {"Skill2", [&](Player& p) { model(p)->Skill2(); }, false, true, 0.0f},
        {"aircraft Check4Hit", [&](Player& p) { ring(p)->Check4Hit(); }, true, false, 0.0f},
        {"aircraft AttackedDamage", [&](Player& p) { ring(p)->AttackedDamage(3.0f, 0.5f); }, false, true,
         0.0f},
    };
    for (const BlowCase& c : cases)
    {
        PlayerGame g;
        Player& fighter = g.Show();
        // The fighter lands first, so that the position read below as its feet is at street height
        // and both dummies stand level with it.
        g.Land();
        // Skill blows of 2 m around a point 3 m ahead; skill 1 reaches 3 m around a point 3 m ahead.
        model(fighter)->SkillRadius = 2.0f;
        model(fighter)->SkillDistance = 3.0f;
        const Engine::Vec3 feet = g.Position();
        // Measured straight ahead, skill 2 covers 1 m to 5 m and misses the dummy at 0.45 m, while
        // skill 1 covers 0 m to 6 m and takes in both. The dummies lie along positive z, which is
        // the way a newly shown fighter faces.
        CombatTests::Target& near = g.ShowDummy(feet + Engine::Vec3(0.0f, 0.0f, 0.45f), 0.1f);
        CombatTests::Target& far = g.ShowDummy(feet + Engine::Vec3(0.0f, 0.0f, 3.0f), 0.1f);
        g.Game.Frame();
        c.Call(fighter);
        // The count is exact, so a blow that struck the same target twice in one call would fail
        // as well.
        EXPECT_EQ(near.Hits.size(), c.HitsNear ? 1u : 0u) << c.Name;
        EXPECT_EQ(far.Hits.size(), c.HitsFar ? 1u : 0u) << c.Name;
        for (const CombatTests::Target* target : {&near, &far})
        {
            for (const CombatTests::Hit& hit : target->Hits)
            {
                // Damage is the same for all rows: the blows differ in reach and knock-down, not
                // in strength.
                EXPECT_EQ(hit.Damage, 80) << c.Name;
                EXPECT_EQ(hit.Attacker, &fighter) << c.Name;
            }
            // A dummy that was not hit must not be knocked down either, so for AddForce the far
            // dummy takes the other branch. A failed assertion here leaves the test, and the
            // remaining rows are not run.
            if (c.KnockDown > 0.0f && !target->Hits.empty())
            {
                ASSERT_EQ(target->KnockDownsStarted.size(), 1u) << c.Name;
                EXPECT_FLOAT_EQ(target->KnockDownsStarted[0], c.KnockDown) << c.Name;
            }
            else
            {
                EXPECT_TRUE(target->KnockDownsStarted.empty()) << c.Name;
            }
        }
    }
}

TEST(PlayerPresentation, EveryClipMethodIsRegisteredByName)
{
    PlayerGame g;
    Player& fighter = g.Show();
    const Engine::ComponentRegistry& registry = g.Game.App.Components();
    auto* animation = Part(fighter, "Model").GetComponent<PlayerAnimation>();
    // Clip events name their method as a string, so a method that is missing from the registry
    // would go unnoticed by the compiler. Invoke passes no arguments here, even for methods that
    // take some, and its result tells whether the name was known.
    for (const char* method : {"Attack1",          "Check4Hit",        "Check5Hit",
                               "AttackedDamage",   "AddForce",         "ForceBack",
                               "Skill1",           "Skill2",           "SkillSound",
                               "ShowSkill1Effect", "HideSkill1Effect", "ShowSkill2Effect",
                               "HideSkill2Effect", "ShowHandEffect",   "HideHandEffect",
                               "PlayRunSound",     "PlayJumpSound",    "PlayGroundedSound",
                               "ShowRing",         "PlaySFX",          "Death",
                               "StartDeform",      "EndDeform",        "ShowBody",
                               "HideBody"})
    {
        EXPECT_TRUE(registry.Invoke(*animation, method)) << method;
    }
    auto* receiver = Part(fighter, "FlyRing/Body").GetComponent<PlayerAircraftAnimation>();
    for (const char* method : {"HideRing", "HideBody", "Check4Hit", "AttackedDamage"})
    {
        EXPECT_TRUE(registry.Invoke(*receiver, method)) << method;
    }
    // The fighter itself also answers to these four names, apart from the receiver on its model.
    for (const char* method : {"StartDeform", "EndDeform", "ShowBody", "HideBody"})
    {
        EXPECT_TRUE(registry.Invoke(fighter, method)) << method;
    }
    // Both lists call StartDeform before EndDeform, so after the last call the fighter must not be
    // left transforming.
    EXPECT_FALSE(fighter.IsDeforming());
    for (const char* marker :
         {"PlayerBody", "PlayerEngine", "WeaponPoint", "WeaponEffectPoint", "ParticleScale"})
    {
        // For these component types it is enough that the registry knows the name, which is how an
        // asset refers to a component.
        EXPECT_NE(registry.Find(marker), nullptr) << marker;
    }
}

TEST(PlayerPresentation, WhileTransformingTheFrameLogicPausesAndTheFighterHoldsItsHeight)
{
    PlayerGame g;
    Player& fighter = g.Show();
    g.Land();
    fighter.StartDeform();
    g.Game.Frame();
    // Gravity is taken away during the transformation, which is what keeps the fighter at its
    // height.
    EXPECT_FLOAT_EQ(g.JumpButton->Gravity, 0.0f);
    PlayerGame::Fire<PlayerJumpEventArgs>();
    // A jump ends on its third grounded frame, so five frames would be enough to land if the check
    // were running. The count of 0 shows that it did not run at all.
    g.Game.Frame(5);
    EXPECT_TRUE(fighter.IsJump()) << "no landing check while transforming";
    EXPECT_EQ(fighter.CheckJumpCount(), 0);
    fighter.EndDeform();
    // One frame after the end, gravity is back at 10 and the landing check has counted its first
    // frame.
    g.Game.Frame();
    EXPECT_FLOAT_EQ(g.JumpButton->Gravity, 10.0f);
    EXPECT_EQ(fighter.CheckJumpCount(), 1);
}
} // namespace

// One row of the sound table. It sits outside the unnamed namespace, yet the names used there,
// PlayerTests included, remain visible in the rest of the file.
struct SoundCase
{
    const char* Name;
    std::function<void(Player&)> Call;
    std::vector<std::string> Sounds; // asset names below Assets/GameMain/Sounds/, in the order played
};

TEST(PlayerPresentation, EachClipCallAndEachHitPlaysItsSound)
{
    auto model = [](Player& p) { return p.GetGameObject().Find("Model")->GetComponent<PlayerAnimation>(); };
    // No dummies are placed in this test, so the hit sounds play even when a blow strikes nothing.
    // Attack1 is silent, and the aircraft's Check4Hit has a sound of its own. A killing hit plays
    // the hurt sound first and the death sound second, and a pickup type that the enum does not
    // name still gets the chime.
    const SoundCase cases[] = {
        {"Check4Hit", [&](Player& p) { model(p)->Check4Hit(); }, {"sfx_melee_hit.mp3"}},
        {"Check5Hit", [&](Player& p) { model(p)->Check5Hit(); }, {"sfx_melee_hit.mp3"}},
        {"AddForce", [&](Player& p) { model(p)->AddForce(3.0f); }, {"sfx_melee_hit.mp3"}},
        {"Attack1", [&](Player& p) { model(p)->Attack1(); }, {}},
        {"SkillSound", [&](Player& p) { model(p)->SkillSound(); }, {"sfx_skill_whoosh.wav"}},
        {"PlayRunSound", [&](Player& p) { model(p)->PlayRunSound(); }, {"sfx_run_step.mp3"}},
        {"PlayJumpSound", [&](Player& p) { model(p)->PlayJumpSound(); }, {"sfx_jump.mp3"}},
        {"PlayGroundedSound", [&](Player& p) { model(p)->PlayGroundedSound(); }, {"sfx_land_thud.mp3"}},
        {"aircraft Check4Hit",
         [](Player& p)
         { p.GetGameObject().Find("FlyRing/Body")->GetComponent<PlayerAircraftAnimation>()->Check4Hit(); },
         {"sfx_aircraft_blaster_hit.mp3"}},
        {"a hit",
         [](Player& p) { p.ApplyDamage(nullptr, 1, DamageForceType::None, 0.0f); },
         {"sfx_player_hurt.mp3"}},
        {"a killing hit",
         [](Player& p) { p.ApplyDamage(nullptr, 1000, DamageForceType::None, 0.0f); },
         {"sfx_player_hurt.mp3", "sfx_player_death.mp3"}},
        {"a pickup",
         [](Player& p) { p.AddProperty(StagePropertyType::IgnoreDefense); },
         {"sfx_pickup_chime.wav"}},
        {"an unknown pickup",
         [](Player& p) { p.AddProperty(static_cast<StagePropertyType>(12345)); },
         {"sfx_pickup_chime.wav"}},
    };
    for (const SoundCase& c : cases)
    {
        GameTests::GameFixtureOptions options;
        // The recorder below hears sounds that started successfully, so the game is set up with
        // the asset store to load them.
        options.UseAssetStore = true;
        PlayerGame g(options);
        Player& fighter = g.Show();
        // These frames run before the recorder exists, which keeps sounds from the show itself out
        // of the list.
        g.Game.Frame(2);
        FrameworkTests::EventRecorder<Framework::PlaySoundSuccessEventArgs> played{GameEntry::Event()};
        c.Call(fighter);
        // Sounds are requested by the call but may start later, so a few frames pass before the
        // events are read.
        g.Game.Frame(3);
        std::vector<std::string> sounds;
        for (const auto& seen : played.Events)
        {
            // Keeps what follows the last slash, so Assets/GameMain/Sounds/sfx_jump.mp3 becomes
            // sfx_jump.mp3. A name without a slash is kept whole, because npos + 1 wraps to 0.
            sounds.push_back(seen.Copy.SoundAssetName.substr(seen.Copy.SoundAssetName.rfind('/') + 1));
        }
        EXPECT_EQ(sounds, c.Sounds) << c.Name;
    }
}

TEST(PlayerPresentation, TheSecondAttackFiresFromTheRingOfTheFormChosenLast)
{
    PlayerGame g;
    Player& fighter = g.Show();
    Engine::Animator& ring1 = *Part(fighter, "FlyRing/Body").GetComponent<Engine::Animator>();
    Engine::Animator& ring2 = *Part(fighter, "FlyRing2/Body").GetComponent<Engine::Animator>();
    PlayerGame::FireFly(2);
    PlayerGame::Fire<PlayerAttack2EventArgs>();
    EXPECT_TRUE(ring2.IsInState(0, "SteelAttack"));
    EXPECT_FALSE(ring1.IsInState(0, "SteelAttack"));
    // Firing the same form again leaves it, so form 1 is then chosen from the ground state and the
    // next attack has to move to the first ring.
    PlayerGame::FireFly(2);
    PlayerGame::FireFly(1);
    PlayerGame::Fire<PlayerAttack2EventArgs>();
    EXPECT_TRUE(ring1.IsInState(0, "SteelAttack"));
}
