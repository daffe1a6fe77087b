/*
 * Checks the monster and boss templates, their controllers, clips and data table rows against what
 * the monster code expects. Most tests loop over Monsters(), and the helpers derive folder,
 * controller path and required states from each row, so the table decides what is covered. Static
 * tests read JSON, clips and tables; the others instantiate a template, set triggers and run
 * frames. The animator tests follow the action layer through knock-down, death, attack and skill.
 */
#include "engine/animation/Animator.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/content/AnimationContent.h"
#include "tests/engine/content/EntityContent.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using ContentTest::AnimationContent;
using ContentTest::ControllerTable;
using ContentTest::EntityContent;
using nlohmann::json;

struct MonsterCase
{
    // Serves as template name, as JSON file name and as the last part of the animation path, so
    // all of them have to agree.
    std::string Name;
    // Selects the Bosses folder, makes the Skill1 state mandatory and switches to the larger size
    // range.
    bool Boss = false;
    std::string Strike; // the event of Attack1
};

// A new row is picked up by every loop below. It then needs a template, a controller, an entity
// row, a row in one of the two monster tables and a size unlike that of the others.
const std::vector<MonsterCase>& Monsters()
{
    static const std::vector<MonsterCase> cases = {
        {"MonsterBrawler", false, "Check4Hit"}, {"MonsterStriker", false, "Check4Hit"},
        {"MonsterRunner", false, "Check4Hit"},  {"MonsterShooter", false, "Shoot"},
        {"MonsterSpitter", false, "Shoot"},     {"MonsterHorned", false, "AttackPlayer"},
        {"BossTitan", true, "Check4Hit"},       {"BossHydra", true, "Check4Hit"},
        {"BossWarlord", true, "Check4Hit"},     {"BossColossus", true, "Check4Hit"},
    };
    return cases;
}

std::string Folder(const MonsterCase& m)
{
    // BossTitan becomes Bosses/BossTitan and MonsterRunner becomes Monsters/MonsterRunner.
    return std::string(m.Boss ? "Bosses/" : "Monsters/") + m.Name;
}

ControllerTable TableOf(const MonsterCase& m)
{
    ControllerTable t;
    t.Path = "Assets/GameMain/Animations/" + Folder(m) + ".controller.json";
    t.Floats = {"MoveSpeed"};
    // The Skill1 trigger is required of plain monsters as well, while the state of that name is
    // required of bosses only.
    t.Triggers = {"Attack1",        "Attacked1",     "Attacked2", "Die",      "KnockDown_Up",
                  "KnockDown_Down", "KnockDown_End", "StandUp",   "KnockDie", "Skill1"};
    // KnockDown_End_Die has no trigger of the same name; KnockDie leads to it.
    std::vector<std::string> action = {"Attack1",      "Attacked1",      "Attacked2",
                                       "KnockDown_Up", "KnockDown_Down", "KnockDown_End",
                                       "Die",          "StandUp",        "KnockDown_End_Die"};
    if (m.Boss)
    {
        action.push_back("Skill1");
    }
    t.States = {{0, {"Idle", "Walk"}}, {1, action}};
    return t;
}

// MoveSpeed of each row of a monster table, by template name (the TypeId is the entity row).
std::map<std::string, double> MoveSpeeds(const std::string& table)
{
    // Works in two passes. Entity.txt first maps each id to its asset name, then the TypeId of
    // each monster row is looked up there. If entity row 7 had the asset MonsterRunner, a monster
    // row with TypeId 7 and MoveSpeed 20 would give MonsterRunner the value 20.
    std::map<int, std::string> names;
    {
        std::ifstream in(EntityContent::GameFolder() / "DataTables" / "Entity.txt");
        std::string line;
        while (std::getline(in, line))
        {
            // Blank lines and lines that begin with # hold no data and are skipped, here and in
            // the second pass.
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream cells(line);
            // Rows begin with a tab, so the first cell is empty and the id is the second. All four
            // are read in order because a stream offers no way to jump to a column.
            std::string empty, id, note, asset;
            std::getline(cells, empty, '\t');
            std::getline(cells, id, '\t');
            std::getline(cells, note, '\t');
            std::getline(cells, asset, '\t');
            names[std::stoi(id)] = asset;
        }
    }
    std::map<std::string, double> speeds;
    std::ifstream in(EntityContent::GameFolder() / "DataTables" / table);
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells;
        std::istringstream row(line);
        std::string cell;
        // An empty cell between two tabs is kept as an empty string, so the later columns keep
        // their index.
        while (std::getline(row, cell, '\t'))
            cells.push_back(cell);
        // Columns: empty, Id, Name, TypeId, Camp, MoveSpeed, ...
        speeds[names[std::stoi(cells[3])]] = std::stod(cells[5]);
    }
    // Rows that share a TypeId overwrite one another and the last one stays. A file that cannot be
    // opened adds nothing, and the caller notices that as a missing name.
    return speeds;
}

TEST(MonsterControllers, OfferEveryStateParameterAndTriggerTheMonsterCodeUses)
{
    for (const MonsterCase& m : Monsters())
    {
        SCOPED_TRACE(m.Name);
        const ControllerTable table = TableOf(m);
        std::vector<std::string> problems;
        auto controller = AnimationContent::Load(table.Path, problems);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        ASSERT_FALSE(controller->IsEmpty());
        EXPECT_TRUE(AnimationContent::Missing(*controller, table).empty())
            << ::testing::PrintToString(AnimationContent::Missing(*controller, table));
        // Walking follows "MoveSpeed" on the base layer.
        const Engine::AnimatorLayer& base = controller->Layers()[0];
        // FindState returns a signed index, hence the cast. The check looks at the first condition
        // of Idle's first transition, so the order in the controller file matters.
        const Engine::AnimatorState& idle = base.States[static_cast<std::size_t>(base.FindState("Idle"))];
        ASSERT_FALSE(idle.Transitions.empty());
        EXPECT_EQ(idle.Transitions[0].Conditions[0].Parameter, controller->FindParameter("MoveSpeed"));
    }
}

TEST(MonsterClips, StrikeOrShootOnceAtTheHitFrameOfTheAttack)
{
    for (const MonsterCase& m : Monsters())
    {
        SCOPED_TRACE(m.Name);
        const auto events = AnimationContent::Events(Folder(m), "Attack1");
        // Stops the test unless there is exactly one event, which also makes events[0] below
        // valid.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Method, m.Strike);
        // Unlike the fighter's blows, a monster's strike carries no reach or radius in the clip.
        EXPECT_EQ(events[0].Floats, 0);
        const double duration = AnimationContent::Duration(Folder(m), "Attack1");
        // In a clip of 1 s the event has to fall after 0.3 s and before 0.75 s. Both limits scale
        // with the length, so a clip can be stretched without changing the test.
        EXPECT_GT(events[0].Time, 0.3 * duration) << "no wind-up before the blow";
        EXPECT_LT(events[0].Time, 0.75 * duration) << "no follow-through after the blow";
    }
}

TEST(MonsterClips, PlayAtNaturalSpeedAtTheirRowsMoveSpeed)
{
    auto speeds = MoveSpeeds("Monster.txt");
    // Merges both tables into one lookup; for a name found in both, the boss row wins.
    for (const auto& [name, speed] : MoveSpeeds("Boss.txt"))
    {
        speeds[name] = speed;
    }
    for (const MonsterCase& m : Monsters())
    {
        SCOPED_TRACE(m.Name);
        // Has to come before the lookup below, since operator[] would insert a speed of 0 for an
        // absent name and the durations would then be divided by zero.
        ASSERT_TRUE(speeds.count(m.Name));
        // A MoveSpeed of 30 plays clips at 3 times their speed. An attack that may last 0.6 to 2.2
        // s on screen is then 1.8 to 6.6 s long as written, so changing a row's MoveSpeed can fail
        // this test with the clips untouched.
        const double playback = speeds[m.Name] / 10.0;
        const double attack = AnimationContent::Duration(Folder(m), "Attack1") / playback;
        EXPECT_GE(attack, 0.6);
        EXPECT_LE(attack, 2.2);
        const double walk = AnimationContent::Duration(Folder(m), "Walk") / playback;
        EXPECT_GE(walk, 0.25);
        EXPECT_LE(walk, 1.8);
    }
}

TEST(MonsterTemplates, CarryTheBodyTheMonsterCodeNeeds)
{
    for (const MonsterCase& m : Monsters())
    {
        SCOPED_TRACE(m.Name);
        const json root =
            EntityContent::ReadJson(EntityContent::GameFolder() / "Entities" / (m.Name + ".json"));
        const json* capsule = EntityContent::ComponentOf(root, "CapsuleCollider");
        ASSERT_TRUE(capsule);
        const double height = capsule->value("height", 0.0);
        // The centre at half the height puts the capsule's lower end at 0: a height of 1.8 needs a
        // centre of 0.9.
        EXPECT_NEAR((*capsule)["center"][1].get<double>(), height / 2.0, 1e-6) << "the pivot is at the feet";
        const json* body = EntityContent::ComponentOf(root, "Rigidbody");
        ASSERT_TRUE(body);
        // Keeps physics from tipping the body over when it is pushed.
        EXPECT_TRUE(body->value("freezeRotation", false));
        const json* model = EntityContent::NodeAt(root, "Model");
        ASSERT_TRUE(model);
        const json* animator = EntityContent::ComponentOf(*model, "Animator");
        ASSERT_TRUE(animator);
        EXPECT_EQ(animator->value("controller", ""), TableOf(m).Path);
        const json* marker = EntityContent::NodeAt(root, "MonsterMap");
        ASSERT_TRUE(marker);
        // The child object and the component it must carry share the name MonsterMap, and both are
        // needed.
        EXPECT_TRUE(EntityContent::ComponentOf(*marker, "MonsterMap"));
        EXPECT_TRUE(EntityContent::ComponentOf(*marker, "MeshRenderer"))
            << "the marker object itself draws the icon";
        EXPECT_EQ(marker->value("layer", ""), "Map");
    }
}

TEST(MonsterTemplates, EachKindHasItsOwnSizeAndShape)
{
    // Holds the monsters measured so far. Each new one is compared with all earlier ones, so the
    // ten rows give 45 comparisons and no pair is tested twice.
    std::vector<std::pair<std::string, Engine::Vec3>> sizes;
    for (const MonsterCase& m : Monsters())
    {
        SCOPED_TRACE(m.Name);
        // A fresh app for each monster, so nothing from the previous one is left in the scene.
        EntityContent content;
        Engine::GameObject& monster = content.Instantiate(m.Name);
        const Engine::Bounds box = EntityContent::MeshBounds(*monster.Find("Model"));
        EXPECT_NEAR(box.Min.y, 0.0f, 0.08f) << "stands on its feet at the pivot";
        // Monsters 1.6 to 3 m; bosses two to three times that.
        EXPECT_GE(box.Size().y, m.Boss ? 4.0f : 1.5f);
        EXPECT_LE(box.Size().y, m.Boss ? 7.5f : 3.2f);
        for (const auto& [other, size] : sizes)
        {
            const Engine::Vec3 ratio = box.Size() / size;
            // Two kinds count as the same only when all three axes are within 10 percent. Ratios
            // of 1.05, 1.05 and 1.2 pass, because the depth sets them apart.
            const bool same = std::fabs(ratio.x - 1) < 0.1f && std::fabs(ratio.y - 1) < 0.1f &&
                              std::fabs(ratio.z - 1) < 0.1f;
            EXPECT_FALSE(same) << "as big as " << other;
        }
        sizes.emplace_back(m.Name, box.Size());
    }
}

// Receives "Shoot" on a model and notes where the weapon points aim at that moment.
struct ShotRecorder : Engine::Behaviour
{
    // Shoot dereferences this, so it has to be set before an attack can raise the event.
    Engine::GameObject* Root = nullptr;
    std::vector<Engine::GameObject*> Muzzles;
    // Forward and Position grow together, one entry per muzzle for each Shoot, and equal indices
    // belong to the same muzzle.
    std::vector<Engine::Vec3> Forward;
    std::vector<Engine::Vec3> Position;
    void Shoot()
    {
        for (Engine::GameObject* m : Muzzles)
        {
            Forward.push_back(m->GetTransform().Forward());
            // Above the feet: with physics the body may be falling, there is no ground here.
            Position.push_back(m->GetTransform().Position() - Root->GetTransform().Position());
        }
    }
};

TEST(MonsterTemplates, ShootersFireLevelFromTheirMuzzlesAtFighterHeight)
{
    for (const char* name : {"MonsterShooter", "MonsterSpitter"})
    {
        SCOPED_TRACE(name);
        EntityContent content;
        // Binds the method to the name the Attack1 clip raises. This is done before the component
        // is added and before any frame runs.
        content.App()
            .Components()
            .Register<ShotRecorder>("ShotRecorder")
            .Method<&ShotRecorder::Shoot>("Shoot");
        Engine::GameObject& monster = content.Instantiate(name);
        auto& recorder = monster.Find("Model")->AddComponent<ShotRecorder>();
        recorder.Root = &monster;
        recorder.Muzzles = content.ObjectsWith(monster, "WeaponPoint");
        ASSERT_FALSE(recorder.Muzzles.empty());
        content.App().RunFrames(5);
        monster.Find("Model")->GetComponent<Engine::Animator>()->SetTrigger("Attack1");
        content.App().RunFrames(120);
        // The recorder adds one entry per muzzle each time, so equal sizes mean that Shoot was
        // raised exactly once in the 120 frames.
        ASSERT_EQ(recorder.Forward.size(), recorder.Muzzles.size()) << "one shot per muzzle";
        for (std::size_t i = 0; i < recorder.Forward.size(); ++i)
        {
            // The monster is not turned, so a level shot points along +z. The tolerance lets z
            // drop to 0.99, which is about 8 degrees off the axis.
            EXPECT_NEAR(recorder.Forward[i].z, 1.0f, 0.01f);
            EXPECT_GT(recorder.Position[i].y, 0.8f);
            EXPECT_LT(recorder.Position[i].y, 2.1f) << "over a 2.2 m fighter's head";
        }
    }
}

struct MonsterAnimatorTest : ::testing::Test
{
    EntityContent content;
    // This reference and the next are initialised from content, so content must remain the first
    // member.
    Engine::GameObject& monster = content.Instantiate("MonsterBrawler");
    Engine::Animator& animator = *monster.Find("Model")->GetComponent<Engine::Animator>();

    MonsterAnimatorTest()
    {
        animator.SetSpeed(3.0f); // as the monster code sets it for the brawler's MoveSpeed 30
    }

    // Sets a trigger, if one is given, and then runs the frames; with nullptr time simply passes.
    // Checks after a call therefore see the state at the end of that stretch, not the one right
    // after the trigger.
    void Step(const char* trigger, int frames = 90)
    {
        if (trigger != nullptr)
        {
            animator.SetTrigger(trigger);
        }
        content.App().RunFrames(frames);
    }
};

TEST_F(MonsterAnimatorTest, AKillingHeavyBlowEndsLyingInKnockDownEndDie)
{
    Step(nullptr, 5);
    // Set in the same frame as KnockDown_Up, as for a blow that both kills and knocks down. The
    // knock-down has to win, so that the fall plays before the body lies dead.
    animator.SetTrigger("Die");
    Step("KnockDown_Up", 20);
    EXPECT_TRUE(animator.IsInState(1, "KnockDown_Up"));
    Step("KnockDown_Down");
    EXPECT_TRUE(animator.IsInState(1, "KnockDown_Down"));
    Step("KnockDown_End");
    Step("KnockDie");
    EXPECT_TRUE(animator.IsInState(1, "KnockDown_End_Die"));
    Step(nullptr, 300);
    EXPECT_TRUE(animator.IsInState(1, "KnockDown_End_Die")) << "a dead monster never stands up";
}

TEST_F(MonsterAnimatorTest, ANonLethalKnockDownStandsUpAndFightsAgain)
{
    Step(nullptr, 5);
    Step("KnockDown_Up", 20);
    Step("KnockDown_Down");
    Step("KnockDown_End");
    EXPECT_TRUE(animator.IsInState(1, "KnockDown_End"));
    // Long enough for the monster to get up and return to Empty, from which the attack below has
    // to start again.
    Step("StandUp", 400);
    EXPECT_TRUE(animator.IsInState(1, "Empty"));
    Step("Attack1", 20);
    EXPECT_TRUE(animator.IsInState(1, "Attack1"));
    // Walking belongs to layer 0 and the attack to layer 1. They are checked separately, because
    // both layers advance in the same frames.
    animator.SetFloat("MoveSpeed", 1.0f);
    Step(nullptr, 400);
    EXPECT_TRUE(animator.IsInState(0, "Walk"));
    EXPECT_TRUE(animator.IsInState(1, "Empty"));
}

TEST(BossAnimator, TheSkillPlaysBeforeTheBlowThatWasDueWithIt)
{
    EntityContent content;
    Engine::GameObject& boss = content.Instantiate("BossTitan");
    Engine::Animator& animator = *boss.Find("Model")->GetComponent<Engine::Animator>();
    animator.SetSpeed(2.2f);
    content.App().RunFrames(5);
    // Both triggers are pending at once. After 20 frames the skill is playing, and the attack
    // trigger has to outlast it, since nothing sets it again before Attack1 is expected at frame
    // 170 after the triggers.
    animator.SetTrigger("Skill1");
    animator.SetTrigger("Attack1");
    content.App().RunFrames(20);
    EXPECT_TRUE(animator.IsInState(1, "Skill1"));
    content.App().RunFrames(150);
    EXPECT_TRUE(animator.IsInState(1, "Attack1"));
}

TEST_F(MonsterAnimatorTest, DeathHoldsItsLastPose)
{
    Step(nullptr, 5);
    Step("Die", 400);
    EXPECT_TRUE(animator.IsInState(1, "Die"));
    // The local position leaves out the root's own movement, so the result does not change if the
    // body falls for lack of ground.
    const Engine::Vec3 hips = monster.Find("Model/Hips")->GetTransform().LocalPosition();
    EXPECT_LT(hips.y, 0.5f) << "lies on the ground";
}
} // namespace
