/*
 * Checks the player's template, its animator controllers and their clips against what the game
 * code expects of them. Some tests read the JSON as written, others instantiate the template
 * through EntityContent and inspect the live objects. Two tables hold the expected content,
 * controller names in one and clip events in the other, and loops compare them with what
 * AnimationContent loads. The fixture near the end plays the controllers: a test sets a trigger,
 * runs frames, then checks the state of a layer and the calls counted by an EventLog that sits
 * beside the animator.
 */
#include "engine/animation/Animator.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/content/AnimationContent.h"
#include "tests/engine/content/EntityContent.h"
#include "tests/engine/content/EventLog.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{
using ContentTest::AnimationContent;
using ContentTest::ControllerTable;
using ContentTest::EntityContent;
using ContentTest::EventLog;
using nlohmann::json;

// FighterTables appends to this string inside a function-local static, which is built on the first
// call and so after this namespace-scope string exists.
const std::string Animations = "Assets/GameMain/Animations/";

// Parses the file again on each call and returns the document by value. Pointers that ComponentOf
// or NodeAt give into it last only as long as the caller keeps that document.
json PlayerJson()
{
    return EntityContent::ReadJson(EntityContent::GameFolder() / "Entities" / "Player.json");
}

TEST(FighterTemplate, RootIsTheTaggedPlayerWithItsControllerAndATrigger)
{
    const json root = PlayerJson();
    EXPECT_EQ(root.value("tag", ""), "Player");
    EXPECT_EQ(root.value("layer", ""), "Player");
    const json* controller = EntityContent::ComponentOf(root, "CharacterController");
    ASSERT_TRUE(controller);
    // Allows 2.05 to 2.35, while the centre below has to be exactly 1.1, half of the nominal 2.2,
    // which puts the capsule's lower end at the pivot.
    EXPECT_NEAR(controller->value("height", 0.0), 2.2, 0.15);
    EXPECT_NEAR(controller->value("radius", 0.0), 0.5, 0.1);
    EXPECT_EQ((*controller)["center"], json::array({0, 1.1, 0}));
    const json* trigger = EntityContent::ComponentOf(root, "CapsuleCollider");
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->value("isTrigger", false));

    EntityContent content;
    Engine::GameObject& player = content.Instantiate("Player");
    EXPECT_EQ(player.Tag(), "Player");
    // The expected layer is looked up by name in the same app, so the test does not depend on the
    // order in which layers are numbered.
    EXPECT_EQ(player.Layer(), content.App().Layers().NameToLayer("Player"));
}

TEST(FighterTemplate, HasTheObjectsThePlayerCodeLooksUp)
{
    EntityContent content;
    Engine::GameObject& player = content.Instantiate("Player");
    for (const char* path : {"Model", "FlyRing/Body", "FlyRing2/Body", "Effects/Skill1", "Effects/Skill2"})
    {
        EXPECT_TRUE(player.Find(path)) << path;
    }
    EXPECT_TRUE(player.Find("Model")->GetComponent<Engine::Animator>());
    EXPECT_TRUE(player.Find("FlyRing/Body")->GetComponent<Engine::Animator>());
    EXPECT_TRUE(player.Find("FlyRing2/Body")->GetComponent<Engine::Animator>());
    EXPECT_EQ(content.ObjectsWith(player, "ShadowProjector").size(), 1u);
    EXPECT_EQ(content.ObjectsWith(player, "ParticleScale").size(), 1u)
        << "the weapon effect the code toggles";
    EXPECT_TRUE(content.ObjectsWith(player, "ParticleScale")[0]->ActiveSelf());
    EXPECT_GE(content.ObjectsWith(player, "WeaponPoint").size(), 2u);
}

TEST(FighterTemplate, EveryBodyPartCarriesTheDefaultOutfitTextures)
{
    EntityContent content;
    Engine::GameObject& player = content.Instantiate("Player");
    const auto parts = content.ObjectsWith(player, "PlayerBody");
    // A lower bound, so body parts may be added. The assertion also stops the test on an empty
    // list, for which the loop below would check nothing and pass.
    ASSERT_GE(parts.size(), 8u);
    const std::string albedo = "Assets/GameMain/Textures/Roles/Player/mech_45001_albedo.png";
    const std::string metallic = "Assets/GameMain/Textures/Roles/Player/mech_45001_metallic.png";
    for (Engine::GameObject* part : parts)
    {
        SCOPED_TRACE(part->Name());
        EXPECT_TRUE(part->ActiveSelf());
        const auto* mesh = part->GetComponent<Engine::MeshRenderer>();
        ASSERT_TRUE(mesh) << "the wardrobe retextures the renderer on the marked object";
        const Engine::Material& m = *mesh->SharedMaterial();
        // These checks read the live material and show that both textures arrived there. Which
        // files they come from is compared further down, on the JSON.
        ASSERT_TRUE(m.GetTexture(Engine::Material::MainTex));
        ASSERT_TRUE(m.GetTexture(Engine::Material::MetallicGlossMap));
        EXPECT_EQ(m.GetTexture(Engine::Material::MainTex)->Width, 256);
    }
    // As written: the textures are the default outfit's.
    const auto check = [&](const auto& self, const json& node) -> void
    {
        // Only marked nodes are compared, but the walk goes on below them as well, so a part
        // nested under another part is still found.
        if (EntityContent::ComponentOf(node, "PlayerBody"))
        {
            const json& textures =
                (*EntityContent::ComponentOf(node, "MeshRenderer"))["material"]["textures"];
            // A missing entry falls back to the default text, which differs from the expected
            // path, so it fails in the same way as a wrong path.
            EXPECT_EQ(textures.value("_MainTex", ""), albedo);
            EXPECT_EQ(textures.value("_MetallicGlossMap", ""), metallic);
        }
        // A node without children gets an empty array here, and that ends the recursion.
        for (const json& child : node.value("children", json::array()))
        {
            // The lambda receives itself as the first argument because it cannot name the auto
            // variable it is still initialising.
            self(self, child);
        }
    };
    check(check, PlayerJson());
}
TEST(FighterTemplate, HandEffectsEngineFlamesAndTheSwordStartOff)
{
    EntityContent content;
    Engine::GameObject& player = content.Instantiate("Player");
    const auto hands = content.ObjectsWith(player, "WeaponEffectPoint");
    ASSERT_EQ(hands.size(), 2u);
    for (Engine::GameObject* h : hands)
    {
        EXPECT_FALSE(h->ActiveSelf()) << h->Name();
    }
    const auto engines = content.ObjectsWith(player, "PlayerEngine");
    ASSERT_GE(engines.size(), 2u);
    for (Engine::GameObject* e : engines)
    {
        EXPECT_FALSE(e->ActiveSelf()) << e->Name();
        EXPECT_TRUE(e->GetComponent<Engine::ParticleSystem>()) << "an engine shows as flames";
        // Compares pointers: the nearest animator at or above the flame has to be the very one on
        // FlyRing2/Body, not merely some animator.
        EXPECT_TRUE(e->GetComponentInParent<Engine::Animator>() ==
                    player.Find("FlyRing2/Body")->GetComponent<Engine::Animator>())
            << "the flames belong to the ring craft of form 2";
    }
    EXPECT_FALSE(player.Find("Model/Hips/Torso/ArmR/HandR/Sword")->ActiveSelf());
    EXPECT_FALSE(player.Find("FlyRing/Body/Craft")->ActiveSelf());
    EXPECT_FALSE(player.Find("FlyRing2/Body/Craft")->ActiveSelf());
}

TEST(FighterTemplate, SkillEffectsWaitUntilTheSkillPlaysThem)
{
    EntityContent content;
    Engine::GameObject& player = content.Instantiate("Player");
    // Gives an effect that starts by itself the time to do so before IsPlaying is checked.
    content.App().RunFrames(10);
    for (const char* path : {"Effects/Skill1", "Effects/Skill2"})
    {
        const auto systems = player.Find(path)->GetComponentsInChildren<Engine::ParticleSystem>();
        ASSERT_FALSE(systems.empty()) << path;
        for (Engine::ParticleSystem* p : systems)
        {
            EXPECT_FALSE(p->PlayOnAwake);
            EXPECT_FALSE(p->IsPlaying());
            // A looping effect does not end by itself, which is why the Empty and Die clips in
            // FighterEvents hide the skill effects too, and not just the skill clips themselves.
            EXPECT_TRUE(p->Looping) << "plays until the clip hides it";
        }
    }
}

TEST(FighterTemplate, StandsAboutTwoAndAHalfMetresTallOnItsFeet)
{
    EntityContent content;
    Engine::GameObject& player = content.Instantiate("Player");
    // Measures below Model alone, so the ring craft and the effects, which are siblings of it, do
    // not enlarge the box. The feet may be 3 cm off the pivot and the height may lie between 2.25
    // and 2.55.
    const Engine::Bounds box = EntityContent::MeshBounds(*player.Find("Model"));
    EXPECT_NEAR(box.Min.y, 0.0f, 0.03f);
    EXPECT_NEAR(box.Size().y, 2.4f, 0.15f);
}

// Each row holds a path, the float parameters, the triggers and the state names by layer index.
// The fighter's controller must stay first, since a test below takes row 0 as the path the
// template has to name. The ring controllers list no parameters, because their states are started
// by name with Play. The ring states Cruise and Hidden are not listed, although a later test
// expects them.
const std::vector<ControllerTable>& FighterTables()
{
    static const std::vector<ControllerTable> tables = {
        {Animations + "Player/Fighter.controller.json",
         {"MoveSpeed"},
         {"Jump", "Fly", "Fly2", "FlyToDown", "Down", "Base", "Attack1", "Skill1", "Skill2", "Skill3", "Die",
          "ReLife"},
         {{0, {"Idle", "Run"}},
          {1,
           {"Empty", "Attack1", "Punch2", "Punch3", "SwordShow1", "SwordShow2", "SwordClose", "Skill1",
            "Skill2", "Skill3"}},
          {2, {"Grounded", "Jump", "Fly", "Fly2", "Down"}}}},
        {Animations + "Player/FlyRing.controller.json", {}, {}, {{0, {"Show", "Hide", "SteelAttack"}}}},
        {Animations + "Player/FlyRing2.controller.json", {}, {}, {{0, {"Show2", "Hide2", "SteelAttack"}}}},
    };
    return tables;
}

TEST(FighterControllers, OfferEveryStateParameterAndTriggerThePlayerCodeUses)
{
    for (const ControllerTable& table : FighterTables())
    {
        SCOPED_TRACE(table.Path);
        std::vector<std::string> problems;
        // Load reports through problems as well as through its result, so both are checked. An
        // empty controller stops the test before Missing would compare it with the table.
        auto controller = AnimationContent::Load(table.Path, problems);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        ASSERT_FALSE(controller->IsEmpty());
        const auto missing = AnimationContent::Missing(*controller, table);
        EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    }
    // Copies the node out of the temporary document. Keeping the pointer instead would leave it
    // dangling at the end of this statement.
    const json model = *EntityContent::NodeAt(PlayerJson(), "Model");
    EXPECT_EQ(EntityContent::ComponentOf(model, "Animator")->value("controller", ""),
              FighterTables()[0].Path);
}

// One clip and the complete sequence of events it should raise. The number beside a method says
// how many float arguments the event has, not their values; the reach test below checks values.
struct ClipEvents
{
    std::string Folder;
    std::string Clip;
    std::vector<std::pair<std::string, int>> Events; // method, float arguments, in time order
};

// What each clip calls, in order.
const std::vector<ClipEvents>& FighterEvents()
{
    // A listed clip has to match in full, so an added, dropped or reordered event fails, and so
    // does a changed repeat: Run needs PlayRunSound exactly twice. Blows are written with 2
    // floats, reach and radius, and pushes with 1. Empty and Die hide the hand and both skill
    // effects, so an action that is cut off leaves none of them showing. Clips without a row here
    // are not checked.
    static const std::vector<ClipEvents> table = {
        {"Player/Fighter", "Run", {{"PlayRunSound", 0}, {"PlayRunSound", 0}}},
        {"Player/Fighter",
         "Empty",
         {{"HideHandEffect", 0}, {"HideSkill1Effect", 0}, {"HideSkill2Effect", 0}}},
        {"Player/Fighter", "Attack1", {{"Check5Hit", 0}, {"AttackedDamage", 2}}},
        {"Player/Fighter", "Punch2", {{"Check4Hit", 0}, {"AttackedDamage", 2}}},
        {"Player/Fighter", "Punch3", {{"Attack1", 0}, {"Check5Hit", 0}, {"ForceBack", 1}}},
        {"Player/Fighter",
         "Skill1",
         {{"SkillSound", 0},
          {"ShowSkill1Effect", 0},
          {"ShowHandEffect", 0},
          {"Skill1", 0},
          {"AttackedDamage", 2},
          {"HideSkill1Effect", 0},
          {"HideHandEffect", 0}}},
        {"Player/Fighter",
         "Skill2",
         {{"SkillSound", 0},
          {"ShowSkill2Effect", 0},
          {"Skill2", 0},
          {"AttackedDamage", 2},
          {"AttackedDamage", 2},
          {"HideSkill2Effect", 0}}},
        {"Player/Fighter", "Skill3", {{"SkillSound", 0}, {"ShowHandEffect", 0}}},
        {"Player/Fighter", "SwordShow1", {{"AddForce", 1}, {"AttackedDamage", 2}}},
        {"Player/Fighter",
         "SwordShow2",
         {{"Check5Hit", 0}, {"AttackedDamage", 2}, {"Check5Hit", 0}, {"ForceBack", 1}}},
        {"Player/Fighter", "SwordClose", {{"HideHandEffect", 0}}},
        {"Player/Fighter", "Die", {{"HideHandEffect", 0}, {"HideSkill1Effect", 0}, {"HideSkill2Effect", 0}}},
        {"Player/Fighter", "Grounded", {{"EndDeform", 0}}},
        {"Player/Fighter", "Jump", {{"PlayJumpSound", 0}}},
        {"Player/Fighter", "Down", {{"EndDeform", 0}}},
        {"Player/Fighter", "Land", {{"PlayGroundedSound", 0}, {"EndDeform", 0}}},
        {"Player/Fighter", "Fly", {{"StartDeform", 0}, {"ShowRing", 0}, {"EndDeform", 0}}},
        {"Player/Fighter", "Fly2", {{"StartDeform", 0}, {"ShowRing", 0}, {"EndDeform", 0}}},
        {"Player/FlyRing", "Show", {{"HideBody", 0}}},
        {"Player/FlyRing", "Hide", {{"HideRing", 0}}},
        {"Player/FlyRing", "SteelAttack", {{"Check4Hit", 0}, {"AttackedDamage", 2}}},
        {"Player/FlyRing2", "Show2", {{"HideBody", 0}}},
        {"Player/FlyRing2", "Hide2", {{"HideRing", 0}}},
        {"Player/FlyRing2", "SteelAttack", {{"Check4Hit", 0}, {"AttackedDamage", 2}}},
    };
    return table;
}

TEST(FighterClips, RaiseTheBlowsAndCallsWithTheirArguments)
{
    for (const ClipEvents& expected : FighterEvents())
    {
        SCOPED_TRACE(expected.Folder + "/" + expected.Clip);
        const auto events = AnimationContent::Events(expected.Folder, expected.Clip);
        std::vector<std::pair<std::string, int>> written;
        // Starting from zero also rejects a negative time. Two events at the same time are
        // accepted, since the comparison allows equality.
        double last = 0.0;
        for (const auto& e : events)
        {
            written.emplace_back(e.Method, e.Floats);
            EXPECT_GE(e.Time, last) << "in time order";
            EXPECT_LE(e.Time, AnimationContent::Duration(expected.Folder, expected.Clip));
            last = e.Time;
        }
        // Compares length, order, names and argument counts in one step.
        EXPECT_EQ(written, expected.Events);
    }
}

TEST(FighterClips, MeleeBlowsReachAboutAMetreAndAHalfAheadAndSkillsFurther)
{
    // Allowed range of the first float, the distance ahead, with both ends included. For Skill1 a
    // blow at 2.0 or at 4.0 passes and one at 4.1 fails. Clips that raise two blows, such as
    // Skill2, have both checked.
    const std::map<std::string, std::pair<double, double>> reach = {
        {"Attack1", {1.0, 1.5}},    {"Punch2", {1.0, 1.5}}, {"SwordShow1", {1.0, 2.0}},
        {"SwordShow2", {1.0, 2.0}}, {"Skill1", {2.0, 4.0}}, {"Skill2", {2.5, 6.0}},
    };
    for (const auto& [clip, range] : reach)
    {
        SCOPED_TRACE(clip);
        // Without this count a clip that lost its blows would pass, because the loop would have
        // nothing to compare.
        int blows = 0;
        for (const auto& e : AnimationContent::Events("Player/Fighter", clip))
        {
            if (e.Method != "AttackedDamage")
                continue;
            ++blows;
            EXPECT_GE(e.Float, range.first);
            EXPECT_LE(e.Float, range.second);
            EXPECT_GE(e.Float2, 1.1) << "radius";
            EXPECT_LE(e.Float2, 3.0);
        }
        EXPECT_GE(blows, 1);
    }
    // Knock-backs throw a monster a few metres, not across the map.
    for (const char* clip : {"Punch3", "SwordShow1", "SwordShow2"})
    {
        for (const auto& e : AnimationContent::Events("Player/Fighter", clip))
        {
            // Punch3 and SwordShow2 push with ForceBack, SwordShow1 with AddForce. That each push
            // is present is settled by the event table, so no count is kept here.
            if (e.Method == "ForceBack" || e.Method == "AddForce")
            {
                EXPECT_GE(e.Float, 2.0) << clip;
                EXPECT_LE(e.Float, 5.0) << clip;
            }
        }
    }
}

// Google Test builds a new fixture for each test, so every test starts with its own app, player
// and log. The pointers refer to objects inside content and are valid only while it lives.
struct FighterAnimatorTest : ::testing::Test
{
    EntityContent content;
    Engine::GameObject* player = nullptr;
    Engine::Animator* model = nullptr;
    EventLog* modelLog = nullptr;

    FighterAnimatorTest()
    {
        // The log type is registered before the first instance is added. Tests that put another
        // EventLog on a ring rely on this registration too.
        EventLog::Register(content.App().Components());
        player = &content.Instantiate("Player");
        model = player->Find("Model")->GetComponent<Engine::Animator>();
        // Placed on the object that holds the animator, where the calls of its clips arrive.
        modelLog = &player->Find("Model")->AddComponent<EventLog>();
        // Lets the controller enter its start states. That already leaves calls in the log, for
        // instance EndDeform from Grounded, so a test that needs an exact count of such a call
        // clears the log first.
        content.App().RunFrames(5);
    }
    // Converts at 60 frames to the second and drops the fraction: 1.5 gives 90 frames, while 0.51
    // gives 30.6 and therefore runs 30.
    void Run(float seconds) { content.App().RunFrames(static_cast<std::int64_t>(seconds * 60.0f)); }
};

TEST_F(FighterAnimatorTest, PressingAttackAgainChainsThreePunches)
{
    model->SetTrigger("Attack1");
    Run(0.1f);
    EXPECT_TRUE(model->IsInState(1, "Attack1"));
    // The second press comes 0.1 s after the first, while Attack1 is still playing, and the chain
    // has to remember it until the punch can follow.
    model->SetTrigger("Attack1");
    Run(0.4f);
    EXPECT_TRUE(model->IsInState(1, "Punch2"));
    model->SetTrigger("Attack1");
    Run(0.45f);
    EXPECT_TRUE(model->IsInState(1, "Punch3"));
    Run(1.5f);
    EXPECT_TRUE(model->IsInState(1, "Empty"));
    // Attack1 and Punch2 raise one blow each. Punch3 raises none but pushes once, which makes two
    // blows and one push for the full chain.
    EXPECT_EQ(modelLog->Count("AttackedDamage"), 2);
    EXPECT_EQ(modelLog->Count("ForceBack"), 1);
}

TEST_F(FighterAnimatorTest, SkillThreeDrawsTheSwordAndPutsItAwayAgain)
{
    Engine::GameObject* sword = player->Find("Model/Hips/Torso/ArmR/HandR/Sword");
    model->SetTrigger("Skill3");
    Run(0.45f);
    EXPECT_TRUE(sword->ActiveSelf());
    Run(3.0f);
    EXPECT_TRUE(model->IsInState(1, "Empty"));
    EXPECT_FALSE(sword->ActiveSelf());
    // SwordShow2 raises the ForceBack and SwordShow1 the AddForce, so one of each shows that both
    // sword clips played once.
    EXPECT_EQ(modelLog->Count("ForceBack"), 1);
    EXPECT_EQ(modelLog->Count("AddForce"), 1);
}

TEST_F(FighterAnimatorTest, TransformingHidesTheModelBehindTheAircraftAndBack)
{
    Engine::GameObject& ringBody = *player->Find("FlyRing/Body");
    Engine::Animator& ring = *ringBody.GetComponent<Engine::Animator>();
    // The ring has its own animator and clips, so its calls are logged on its own body and kept
    // apart from those of the model.
    EventLog& ringLog = ringBody.AddComponent<EventLog>();
    Engine::GameObject& craft = *player->Find("FlyRing/Body/Craft");

    modelLog->Calls.clear(); // the start of the grounded state ends any transformation too
    model->SetTrigger("Fly");
    Run(0.2f);
    EXPECT_TRUE(model->IsInState(2, "Fly"));
    EXPECT_EQ(modelLog->Count("StartDeform"), 1);
    EXPECT_EQ(modelLog->Count("ShowRing"), 1);
    // What the player code does on ShowRing.
    ring.Play("Show");
    // Checks both sides of the switch: 0.2 s after Show starts the craft is still off, and by 0.5
    // s HideBody has been raised and the craft is on.
    Run(0.2f);
    EXPECT_FALSE(craft.ActiveSelf());
    Run(0.3f);
    EXPECT_EQ(ringLog.Count("HideBody"), 1);
    EXPECT_TRUE(craft.ActiveSelf()) << "the aircraft shows when the body hides";
    Run(1.0f);
    EXPECT_EQ(modelLog->Count("EndDeform"), 1);
    // Nothing asked for Cruise; Show has to lead into it by itself and keep the craft visible.
    EXPECT_TRUE(ring.IsInState(0, "Cruise"));
    EXPECT_TRUE(craft.ActiveSelf());

    ring.Play("SteelAttack");
    Run(0.7f);
    EXPECT_EQ(ringLog.Count("AttackedDamage"), 1);
    EXPECT_TRUE(craft.ActiveSelf());

    // The two controllers do not drive each other in this test, so the model gets its trigger and
    // the ring is told separately to hide.
    model->SetTrigger("FlyToDown");
    ring.Play("Hide");
    Run(0.5f);
    EXPECT_EQ(ringLog.Count("HideRing"), 1);
    EXPECT_FALSE(craft.ActiveSelf());
    Run(1.0f);
    // Reached without the Base trigger that a jump needs before it leaves Down.
    EXPECT_TRUE(model->IsInState(2, "Grounded"));
    EXPECT_TRUE(ring.IsInState(0, "Hidden"));
}

TEST_F(FighterAnimatorTest, TheSecondFormShowsItsRingCraft)
{
    Engine::GameObject& ringBody = *player->Find("FlyRing2/Body");
    Engine::Animator& ring = *ringBody.GetComponent<Engine::Animator>();
    EventLog& ringLog = ringBody.AddComponent<EventLog>();
    model->SetTrigger("Fly2");
    Run(0.2f);
    EXPECT_TRUE(model->IsInState(2, "Fly2"));
    // The second form has its own state names, Show2 and Hide2, but its clips raise the same
    // HideBody and HideRing calls as those of the first.
    ring.Play("Show2");
    Run(1.5f);
    EXPECT_EQ(ringLog.Count("HideBody"), 1);
    EXPECT_TRUE(player->Find("FlyRing2/Body/Craft")->ActiveSelf());
    ring.Play("Hide2");
    Run(1.0f);
    EXPECT_EQ(ringLog.Count("HideRing"), 1);
    EXPECT_FALSE(player->Find("FlyRing2/Body/Craft")->ActiveSelf());
}

TEST_F(FighterAnimatorTest, AJumpFallsUntilTheCodeSaysItLanded)
{
    model->SetTrigger("Jump");
    Run(0.2f);
    EXPECT_TRUE(model->IsInState(2, "Jump"));
    EXPECT_EQ(modelLog->Count("PlayJumpSound"), 1);
    Run(1.0f);
    // Down has no time limit of its own as far as the jump goes: the state is held until the Base
    // trigger below reports the landing.
    EXPECT_TRUE(model->IsInState(2, "Down"));
    model->SetTrigger("Base");
    Run(1.0f);
    EXPECT_TRUE(model->IsInState(2, "Grounded"));
    // In the event table this sound belongs to the Land clip alone, so the count shows that the
    // landing was played on the way to Grounded.
    EXPECT_EQ(modelLog->Count("PlayGroundedSound"), 1);
}

TEST_F(FighterAnimatorTest, DeathAndRevival)
{
    model->SetTrigger("Skill1");
    Run(0.3f);
    model->SetTrigger("Die");
    Run(2.0f);
    EXPECT_TRUE(model->IsInState(1, "Die"));
    // A lower bound, because Empty, Skill1 and Die all raise this call and the exact number
    // depends on which of them ran.
    EXPECT_GE(modelLog->Count("HideSkill1Effect"), 1) << "a skill cut off by death still hides its effect";
    model->SetTrigger("ReLife");
    Run(2.0f);
    EXPECT_TRUE(model->IsInState(1, "Empty"));
}
} // namespace
