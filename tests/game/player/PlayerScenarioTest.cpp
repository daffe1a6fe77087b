/*
 * Plays one fighter through a whole session, once with the test template and once with the game's
 * own asset. The test drives it by stick, button and events through walking, jumping, both forms
 * and an attack, checking position and model after each stage. Meanwhile a listener turns the
 * fighter's events into lines of text, which are compared with the full expected sequence once the
 * movement is over. The stages build on each other: each starts from where the last one left the
 * fighter, and the street height measured before the jump serves as the reference until the end.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/modes/PlayerAttack1EventArgs.h"
#include "game/modes/PlayerUpEventArgs.h"
#include "tests/game/player/PlayerTestFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace PlayerTests;

// What the HUD hears from the fighter, in the order it hears it.
class HudLog : public Engine::Object
{
  public:
    HudLog()
    {
        Framework::EventManager& events = GameEntry::Event();
        events.Subscribe(PlayerJumpToGroundEventArgs::EventId,
                         Framework::EventHandler::Bind<&HudLog::OnJump>(this));
        events.Subscribe(PlayerFlyingToGroundEventArgs::EventId,
                         Framework::EventHandler::Bind<&HudLog::OnFly>(this));
        events.Subscribe(PlayerHpChangeEventArgs::EventId,
                         Framework::EventHandler::Bind<&HudLog::OnHp>(this));
    }
    ~HudLog() override
    {
        Framework::EventManager& events = GameEntry::Event();
        // Unsubscribing has to name the same method and object as subscribing did, and it must
        // happen before this object goes, since the handlers hold a pointer to it.
        events.Unsubscribe(PlayerJumpToGroundEventArgs::EventId,
                           Framework::EventHandler::Bind<&HudLog::OnJump>(this));
        events.Unsubscribe(PlayerFlyingToGroundEventArgs::EventId,
                           Framework::EventHandler::Bind<&HudLog::OnFly>(this));
        events.Unsubscribe(PlayerHpChangeEventArgs::EventId,
                           Framework::EventHandler::Bind<&HudLog::OnHp>(this));
    }

    std::vector<std::string> Lines;

  private:
    void OnJump(Engine::Object*, const Framework::GameEventArgs& e)
    {
        Lines.push_back(static_cast<const PlayerJumpToGroundEventArgs&>(e).IsJump ? "jump" : "ground");
    }
    void OnFly(Engine::Object*, const Framework::GameEventArgs& e)
    {
        // The form number is part of the line, so entering form 1 reads "take off 1" and leaving
        // it reads "land 1".
        const auto& fly = static_cast<const PlayerFlyingToGroundEventArgs&>(e);
        Lines.push_back((fly.IsFly ? "take off " : "land ") + std::to_string(fly.FlyIndex));
    }
    void OnHp(Engine::Object*, const Framework::GameEventArgs& e)
    {
        const auto& hp = static_cast<const PlayerHpChangeEventArgs&>(e);
        Lines.push_back("hp " + std::to_string(hp.CurrentHp) + "/" + std::to_string(hp.MaxHp));
    }
};

// A sphere in front of the fighter: how far ahead its centre lies and how large it is, in metres.
struct Blow
{
    float Distance = 0.0f;
    float Radius = 0.0f;
};

// The first blow of the model's "Attack1" clip on layer 1, as its events call it.
Blow FirstAttackBlow(const Engine::Animator& model)
{
    const Engine::AnimatorLayer& layer = model.Controller()->Layers().at(Player::CombatLayer);
    const int state = layer.FindState("Attack1");
    EXPECT_GE(state, 0);
    // The expectation above does not stop the function, so this guard prevents an index of -1 or a
    // missing clip from being used.
    if (state < 0 || !layer.States[state].Clip)
    {
        return {};
    }
    for (const Engine::AnimationEvent& e : layer.States[state].Clip->Events())
    {
        if (e.Method == "Attack1" || e.Method == "Check4Hit")
        {
            // These two methods strike at a fixed reach of 0.3 m and 0.3 m, so their event carries
            // no distance or radius to read.
            return {0.3f, 0.3f};
        }
        if (e.Method == "AttackedDamage")
        {
            // Here the clip author chooses the reach: the event's first number is the distance and
            // its second the radius.
            return {e.Float, e.Float2};
        }
    }
    ADD_FAILURE() << "the Attack1 clip strikes no blow";
    return {};
}

// True only if there is at least one renderer and all of them are enabled. False therefore means
// that one or more are off, not that all are. The second argument includes inactive objects in the
// search.
bool ModelShown(Player& fighter)
{
    std::vector<Engine::MeshRenderer*> renderers;
    fighter.GetGameObject().Find("Model")->GetComponentsInChildren<Engine::MeshRenderer>(renderers, true);
    bool shown = !renderers.empty();
    for (const Engine::MeshRenderer* renderer : renderers)
    {
        shown = shown && renderer->Enabled();
    }
    return shown;
}

// The name becomes part of the test's name, and the flag chooses between the asset on disk and the
// built-in template.
struct FighterAsset
{
    const char* Name;
    bool Real; // the game's own Player.json with its controllers and clips
};

class PlayerScenario : public ::testing::TestWithParam<FighterAsset>
{
  protected:
    static std::filesystem::path RealTemplate()
    {
        return std::filesystem::path(QUORVANE_CONTENT_DIR) / "Assets/GameMain/Entities/Player.json";
    }
    static std::string Read(const std::filesystem::path& path)
    {
        // A file that cannot be opened gives an empty string; the test checks that the path exists
        // before it gets here.
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_P(PlayerScenario, TheFighterWalksJumpsTransformsIntoBothFormsAndStrikesWhatIsInItsBlow)
{
    if (GetParam().Real && !std::filesystem::exists(RealTemplate()))
    {
        GTEST_SKIP() << "the game's fighter asset is not there yet";
    }
    GameTests::GameFixtureOptions options;
    options.UseAssetStore = GetParam().Real; // its controllers and clips load from the content folder
    PlayerGame g(options);
    // Created before the fighter is shown, so that it hears the first hit point event, and after
    // the game, so that it is destroyed first, while the event manager it unsubscribes from still
    // exists.
    HudLog hud;
    Player& fighter = g.ShowAuthored({0.0f, 0.4f, 0.0f}, GetParam().Real ? Read(RealTemplate())
                                                                         : std::string(TestFighterTemplate));
    g.Land();
    const PlayerData& data = *fighter.GetPlayerData();
    EXPECT_GT(data.MaxFlyHeight(), 35.0f) << "the flying form reaches where the sky monsters fight";
    EXPECT_GT(data.FlyMoveSpeed(), data.MoveSpeed());

    // Walking: a second at full deflection covers the walking speed.
    Engine::Vec3 start = g.Position();
    g.Stick->SetScriptedDeflection({0.0f, 1.0f});
    g.Game.Frame(60);
    EXPECT_NEAR(glm::length(g.Position() - start), data.MoveSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(g.Model().GetFloat("MoveSpeed"), 1.0f);
    g.Stick->ClearScriptedDeflection();
    g.Game.Frame();

    // A jump: up, and down again on the third grounded frame.
    const float street = g.Position().y;
    // The button is pressed once, and the jump has begun by the end of the next frame.
    g.JumpButton->Press();
    g.Game.Frame();
    EXPECT_TRUE(fighter.IsJump());
    float top = street;
    // The limit of 240 frames, 4 seconds at 60 frames a second, ends the loop if the fighter never
    // lands; the check after it then fails.
    for (int i = 0; i < 240 && fighter.IsJump(); ++i)
    {
        g.Game.Frame();
        top = std::max(top, g.Position().y);
    }
    EXPECT_FALSE(fighter.IsJump());
    EXPECT_GT(top, street + 2.0f);
    EXPECT_NEAR(g.Position().y, street, 0.05f);

    // The fast form: on the ground, quicker, the model behind the aircraft.
    PlayerGame::FireFly(1);
    // The transformation takes time, so a second passes before the model is checked and the speed
    // measured.
    g.Game.Frame(60);
    EXPECT_FALSE(ModelShown(fighter));
    start = g.Position();
    g.Stick->SetScriptedDeflection({0.0f, 1.0f});
    g.Game.Frame(60);
    g.Stick->ClearScriptedDeflection();
    EXPECT_NEAR(glm::length(g.Position() - start), data.FlyMoveSpeed(), 0.8f);
    EXPECT_NEAR(g.Position().y, street, 0.05f);
    // Choosing the form that is already active leaves it again; form 2 is left in the same way
    // further down.
    PlayerGame::FireFly(1);
    g.Game.Frame(60);
    EXPECT_TRUE(ModelShown(fighter));

    // The flying form: up into the band, hovering, and down again when it is left.
    PlayerGame::FireFly(2);
    g.Game.Frame(60);
    EXPECT_FALSE(ModelShown(fighter));
    // Each pass fires one up event and runs one frame. The second condition ends the climb at the
    // top of the band, should that lie below 35 m.
    while (g.Position().y < 35.0f && g.Position().y < data.MaxFlyHeight())
    {
        PlayerGame::Fire<PlayerUpEventArgs>();
        g.Game.Frame();
    }
    const float hover = g.Position().y;
    EXPECT_GT(hover, 35.0f);
    g.Game.Frame(60);
    // With no further up events the height must not drift at all, so the comparison is for
    // equality and not within a tolerance.
    EXPECT_FLOAT_EQ(g.Position().y, hover);
    PlayerGame::FireFly(2);
    for (int i = 0; i < 300 && !fighter.IsGrounded(); ++i)
    {
        g.Game.Frame();
    }
    // Reaching the ground is not the end of the change back, so the model gets another second to
    // reappear.
    g.Game.Frame(60);
    EXPECT_NEAR(g.Position().y, street, 0.05f);
    EXPECT_TRUE(ModelShown(fighter));
    EXPECT_FALSE(fighter.IsFly());

    // The whole list is compared, so an event that is missing, repeated or out of order fails. The
    // fast form reports a take-off and a landing too, although it stays on the ground.
    const std::vector<std::string> expected{"hp 500/500", "jump",       "ground", "take off 1",
                                            "land 1",     "take off 2", "land 2"};
    EXPECT_EQ(hud.Lines, expected);

    // Attack 1: everything inside the blow's sphere is hit, whatever its direction; nothing outside.
    const Blow blow = FirstAttackBlow(g.Model());
    const Engine::Transform& root = fighter.CachedTransform();
    const Engine::Vec3 centre = root.Position() + root.Forward() * blow.Distance;
    // With a blow of 0.3 m and 0.3 m, the first dummy stands 0.24 m to the right of the centre,
    // the second 0.24 m behind it, which is 0.06 m ahead of the fighter, and the third 0.8 m
    // beyond it, which is 1.1 m ahead.
    CombatTests::Target& beside = g.ShowDummy(centre + root.Right() * (blow.Radius * 0.8f), 0.05f);
    CombatTests::Target& behind = g.ShowDummy(centre - root.Forward() * (blow.Radius * 0.8f), 0.05f);
    CombatTests::Target& beyond = g.ShowDummy(centre + root.Forward() * (blow.Radius + 0.5f), 0.05f);
    g.Game.Frame();
    PlayerGame::Fire<PlayerAttack1EventArgs>();
    // Two seconds let the attack clip play past its blow, and each dummy inside must have been hit
    // exactly once by then.
    g.Game.Frame(120);
    EXPECT_EQ(beside.Hits.size(), 1u);
    EXPECT_EQ(behind.Hits.size(), 1u);
    EXPECT_TRUE(beyond.Hits.empty());
    ASSERT_FALSE(beside.Hits.empty());
    EXPECT_EQ(beside.Hits[0].Damage, data.AttackPower);
}

// The last argument names each instance after its asset. GoogleTest requires these names to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(FighterAssets, PlayerScenario,
                         ::testing::Values(FighterAsset{"TestFighter", false},
                                           FighterAsset{"GameFighter", true}),
                         [](const ::testing::TestParamInfo<FighterAsset>& info) { return info.param.Name; });
} // namespace
