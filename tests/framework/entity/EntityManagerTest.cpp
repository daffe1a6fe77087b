/*
 * Drives the entity manager through a test framework in which asset loads arrive only when pumped,
 * so a test can look at an entity while it is loading, shown, hidden or pooled. Probe writes its
 * callbacks into the shared g_Calls list, and the tests compare that list as a whole to fix both
 * which callbacks ran and in what order. The usual path is a show request, a load, OnInit and
 * OnShow, then updates until a hide returns the instance to its group's pool. Pump delivers the
 * loads without running a frame, while LoadAndFrame also runs one, and that difference decides the
 * expected counts.
 */
#include "framework/entity/EntityManager.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/entity/HideEntityCompleteEventArgs.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/referencepool/ReferencePool.h"
#include "tests/framework/event/CallEventArgs.h"
#include "tests/framework/root/TestFramework.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Framework::EntityLogic;
using Framework::ShowEntityFailureEventArgs;
using Framework::ShowEntitySuccessEventArgs;
using FrameworkTests::EventRecorder;

// One list for all probes, so the order of calls between different entities can be checked. It
// outlives a single test, which is why the fixture's constructor clears it.
std::vector<std::string> g_Calls;

struct ShowData : Engine::Object
{
    explicit ShowData(std::string name) : Name(std::move(name)) {}
    std::string Name;
};

// Gives "-" when no ShowData can be read, so a log line keeps the same shape with or without user
// data.
std::string DataName(const Engine::UserData& userData)
{
    const auto* data = userData.As<ShowData>();
    return data != nullptr ? data->Name : std::string("-");
}

// Writes every callback as "<id> <callback> <data>" into g_Calls.
class Probe : public EntityLogic
{
  public:
    int Inits = 0;
    int Shows = 0;
    int Updates = 0;
    int RoutineTicks = 0;
    // The next three fields are one-shot orders that OnUpdate carries out and then resets. For the
    // two ids, 0 means no order, so an entity with id 0 cannot be named here.
    bool HideSelfOnUpdate = false;
    int HideOtherOnUpdate = 0;
    int ShowOnUpdate = 0;

  protected:
    // Reads the id at the time of the call, so a pooled logic that is shown again logs under its
    // new id: first "-1 show first", later "-2 show second".
    void Note(const std::string& what) { g_Calls.push_back(fmt::format("{0} {1}", GetEntity().Id(), what)); }

    void OnInit(const Engine::UserData& userData) override
    {
        EntityLogic::OnInit(userData);
        ++Inits;
        // The active state is logged because OnInit has to run before the instance is activated;
        // the tests expect "inactive" here.
        Note("init " + DataName(userData) + (GetGameObject().ActiveInHierarchy() ? " active" : " inactive"));
    }
    void OnShow(const Engine::UserData& userData) override
    {
        EntityLogic::OnShow(userData);
        ++Shows;
        Note("show " + DataName(userData));
        // Started on each show and not once in OnInit, because hiding stops the routine while the
        // logic object lives on in the pool. The name lets a test ask whether it is running.
        StartRoutine("Tick", Tick());
    }
    void OnHide(bool isShutdown, const Engine::UserData& userData) override
    {
        Note(fmt::format("hide {0} {1}", isShutdown, DataName(userData)));
        EntityLogic::OnHide(isShutdown, userData);
    }
    void OnAttached(EntityLogic& child, Engine::Transform& parentTransform,
                    const Engine::UserData& userData) override
    {
        Note(fmt::format("attached {0} at {1} {2}", child.GetEntity().Id(),
                         parentTransform.GetGameObject().Name(), DataName(userData)));
    }
    void OnDetached(EntityLogic& child, const Engine::UserData& userData) override
    {
        Note(fmt::format("detached {0} {1}", child.GetEntity().Id(), DataName(userData)));
    }
    void OnAttachTo(EntityLogic& parent, Engine::Transform& parentTransform,
                    const Engine::UserData& userData) override
    {
        Note(fmt::format("attach to {0} at {1} {2}", parent.GetEntity().Id(),
                         parentTransform.GetGameObject().Name(), DataName(userData)));
    }
    void OnDetachFrom(EntityLogic& parent, const Engine::UserData& userData) override
    {
        Note(fmt::format("detach from {0} {1}", parent.GetEntity().Id(), DataName(userData)));
    }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override
    {
        EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
        ++Updates;
        // Logged before the orders below are carried out, so a probe that hides itself gives "-3
        // update" and then "-3 hide false -".
        Note("update");
        auto& entities = GetApplication().GetSubsystem<Framework::FrameworkRoot>()->Entity();
        if (HideOtherOnUpdate != 0)
        {
            entities.HideEntity(HideOtherOnUpdate);
            HideOtherOnUpdate = 0;
        }
        if (ShowOnUpdate != 0)
        {
            entities.ShowEntity<Probe>(ShowOnUpdate, "Assets/GameMain/Entities/Cube.entity.json", "Monster");
            ShowOnUpdate = 0;
        }
        if (HideSelfOnUpdate)
        {
            // Reset before the hide, which puts this instance into the pool. The same logic object
            // can serve a later show, and a flag left set would hide that entity on its first
            // update.
            HideSelfOnUpdate = false;
            entities.HideEntity(*this);
        }
    }

  private:
    // Never finishes by itself; it counts one tick per frame until the routine is stopped, so a
    // counter that stands still proves the stop.
    Engine::Routine Tick()
    {
        for (;;)
        {
            co_await Engine::NextFrame{};
            ++RoutineTicks;
        }
    }
};

// A second logic type, to show that pooled instances match on the logic type too.
class OtherProbe : public EntityLogic
{
};

// Listens while shown and leaves the rest to the entity manager.
class Hearer : public EntityLogic
{
  public:
    int Heard = 0;

  protected:
    void OnShow(const Engine::UserData& userData) override
    {
        EntityLogic::OnShow(userData);
        // Bound in OnShow because a pooled instance is initialised once but shown many times.
        // There is no matching unbind in this class: the binding has to end with the hide, or the
        // next show would bind a second time.
        Subscriptions().Bind<&Hearer::OnCall>(
            GetApplication().GetSubsystem<Framework::FrameworkRoot>()->Event(), this);
    }
    void OnCall(Engine::Object* /*sender*/, const FrameworkTests::CallEventArgs& /*e*/) { ++Heard; }
};

constexpr const char* Cube = "Assets/GameMain/Entities/Cube.entity.json";
// The fixture sets no template for this path, so a request for it is accepted and then fails while
// loading.
constexpr const char* Missing = "Assets/GameMain/Entities/Missing.entity.json";
constexpr const char* Tower = "Assets/GameMain/Entities/Tower.entity.json";

class EntityManagerTest : public ::testing::Test
{
  protected:
    EntityManagerTest()
    {
        g_Calls.clear();
        framework.Assets.SetTemplate(Cube, R"({"name": "Cube", "position": [1, 2, 3]})");
        // The child "Top" gives the attach tests a named transform below the root, at a height
        // that differs from the root's.
        framework.Assets.SetTemplate(
            Tower, R"({"name": "Tower", "children": [{"name": "Top", "position": [0, 10, 0]}]})");
        entities.AddEntityGroup("Player", 60.0f, 16, 60.0f, 0);
        entities.AddEntityGroup("Monster", 60.0f, 16, 60.0f, 0);
    }

    // True means only that the request was accepted; the entity may still be loading, and a
    // missing asset is accepted too. Without data the user data stays empty and is logged as "-".
    bool Show(int id, const std::string& asset, const char* group = "Monster", const char* data = nullptr)
    {
        Engine::UserData userData;
        if (data != nullptr)
        {
            userData = std::make_shared<ShowData>(data);
        }
        return entities.ShowEntity<Probe>(id, asset, group, 0, std::move(userData));
    }
    // Null when the id is not shown, for instance while it is still loading, and also when the
    // entity's logic is not a Probe. Tests that use the result unchecked rely on a finished load.
    Probe* LogicOf(int id) const
    {
        Framework::Entity* entity = entities.GetEntity(id);
        return entity != nullptr ? dynamic_cast<Probe*>(entity->Logic()) : nullptr;
    }

    // Must stay above entities: members are initialised in the order of declaration, and the
    // reference below is taken from framework.Root.
    FrameworkTests::TestFramework framework;
    Framework::EntityManager& entities = framework.Root.Entity();
    Engine::LogCapture log;
};

TEST_F(EntityManagerTest, AnEntityShownHiddenAndShownAgainIsInitialisedOnceAndShownTwice)
{
    ASSERT_TRUE(Show(-1, Cube, "Monster", "first"));
    // Loading and shown are separate states: until the load arrives the id counts as loading, and
    // HasEntity denies it.
    EXPECT_TRUE(entities.IsLoadingEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-1));
    framework.LoadAndFrame();
    ASSERT_TRUE(entities.HasEntity(-1));
    Engine::GameObject* instance = &entities.GetEntity(-1)->Root();

    ASSERT_TRUE(entities.HideEntity(-1, std::make_shared<ShowData>("bye")));
    EXPECT_FALSE(entities.HasEntity(-1));
    // The pointer can still be used after the hide because the instance is pooled, not destroyed.
    EXPECT_FALSE(instance->ActiveSelf());
    g_Calls.push_back("--");

    ASSERT_TRUE(Show(-2, Cube, "Monster", "second"));
    // Taken from the pool: shown at once, without a load.
    EXPECT_TRUE(entities.HasEntity(-2));
    // Still 1, from the first show alone. A second request would mean that the pool was passed
    // over.
    EXPECT_EQ(framework.Assets.RequestCount(), 1);
    Probe* logic = LogicOf(-2);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(&logic->GetGameObject(), instance);
    EXPECT_EQ(logic->Inits, 1);
    EXPECT_EQ(logic->Shows, 2);
    EXPECT_TRUE(logic->Available());
    EXPECT_TRUE(logic->Visible());

    // There is no "-2 init" line, as the reused logic was initialised under -1, so "second"
    // reaches OnShow only. There is no "-2 update" either, because no frame runs after the second
    // show.
    const std::vector<std::string> expected = {
        "-1 init first inactive", "-1 show first", "-1 update", "-1 hide false bye", "--", "-2 show second"};
    EXPECT_EQ(g_Calls, expected);
}

TEST_F(EntityManagerTest, ShowSuccessCarriesTheIdTheLogicTypeAndTheUserData)
{
    EventRecorder<ShowEntitySuccessEventArgs> shown(framework.Root.Event());
    auto data = std::make_shared<ShowData>("player data");
    ASSERT_TRUE(entities.ShowEntity<Probe>(-5, Cube, "Player", 0, data));
    // Frames alone do not deliver loads; they only let time pass, which the duration below then
    // measures.
    framework.Frame(3); // still loading: nothing yet
    EXPECT_TRUE(shown.Events.empty());
    framework.LoadAndFrame();

    ASSERT_EQ(shown.Events.size(), 1u);
    const ShowEntitySuccessEventArgs& e = shown.Events[0].Copy;
    EXPECT_EQ(shown.Events[0].Sender, &entities);
    EXPECT_EQ(e.EntityId, -5);
    EXPECT_TRUE(e.EntityLogicType.Is<Probe>());
    EXPECT_FALSE(e.EntityLogicType.Is<OtherProbe>());
    EXPECT_EQ(e.EntityLogicType, Framework::LogicType::Of<Probe>());
    EXPECT_TRUE(e.UserData.Refers(data.get()));
    ASSERT_TRUE(e.Entity);
    EXPECT_EQ(e.Entity->Id(), -5);
    EXPECT_EQ(e.Entity->EntityAssetName(), Cube);
    EXPECT_EQ(e.Entity->EntityGroup()->Name(), "Player");
    // Three frames passed before the load was delivered. The frame inside LoadAndFrame runs after
    // the delivery and adds nothing.
    EXPECT_NEAR(e.Duration, 3 * FrameworkTests::TestFramework::Dt, 1e-4);

    // Built in the active scene under its group, inactive until shown, with the template's pose.
    Engine::GameObject& root = e.Entity->Root();
    EXPECT_EQ(&root.GetScene(), &framework.MainScene);
    ASSERT_NE(root.GetTransform().Parent(), nullptr);
    EXPECT_EQ(root.GetTransform().Parent()->GetGameObject().Name(), "Entity Group - Player");
    EXPECT_EQ(root.GetTransform().LocalPosition(), Engine::Vec3(1, 2, 3));
    EXPECT_EQ(e.Entity->Logic()->Name(), "Cube");
}

// One row of the failure table. Accepted is the expected return value of ShowEntity, which is
// separate from the failure event that each row must produce.
struct FailureCase
{
    const char* Asset;
    const char* Group;
    const char* ErrorMessage;
    bool Accepted;
};

TEST_F(EntityManagerTest, AShowWithAnUnknownGroupOrAMissingAssetFailsWithTheFailureEvent)
{
    // An unknown group and an empty asset name are refused during the call, so it returns false.
    // That an asset is missing shows only when it is loaded, so that call returns true first.
    const std::vector<FailureCase> cases = {
        {Cube, "Nowhere", "Entity group 'Nowhere' does not exist.", false},
        {Missing, "Monster", "Asset 'Assets/GameMain/Entities/Missing.entity.json' is not found.", true},
        {"", "Monster", "Entity asset name is invalid.", false},
    };
    int id = -10;
    for (const FailureCase& c : cases)
    {
        // Made anew for each case, so the size of 1 checked below counts this case's events alone.
        EventRecorder<ShowEntityFailureEventArgs> failed(framework.Root.Event());
        EventRecorder<ShowEntitySuccessEventArgs> shown(framework.Root.Event());
        auto data = std::make_shared<ShowData>("data");
        // The id is lowered before use, so the cases run as -11, -12 and -13. The log check after
        // the loop depends on this when it looks for '-11'.
        EXPECT_EQ(entities.ShowEntity<Probe>(--id, c.Asset, c.Group, 0, data), c.Accepted) << c.ErrorMessage;
        framework.LoadAndFrame();
        ASSERT_EQ(failed.Events.size(), 1u) << c.ErrorMessage;
        const ShowEntityFailureEventArgs& e = failed.Events[0].Copy;
        EXPECT_EQ(e.EntityId, id);
        EXPECT_TRUE(e.EntityLogicType.Is<Probe>());
        EXPECT_EQ(e.EntityAssetName, c.Asset);
        EXPECT_EQ(e.EntityGroupName, c.Group);
        EXPECT_EQ(e.ErrorMessage, c.ErrorMessage);
        EXPECT_TRUE(e.UserData.Refers(data.get()));
        EXPECT_TRUE(shown.Events.empty());
        EXPECT_FALSE(entities.HasEntity(id));
        EXPECT_FALSE(entities.IsLoadingEntity(id));
    }
    // No entity came into being in any case, so no logic was initialised or shown.
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_EQ(
        log.Count(Engine::LogLevel::Error,
                  "Can not show entity '-11' from 'Assets/GameMain/Entities/Cube.entity.json': entity group "
                  "'Nowhere' does not exist."),
        1);
}

TEST_F(EntityManagerTest, AnIdThatIsLoadingOrShownIsRefused)
{
    EventRecorder<ShowEntityFailureEventArgs> failed(framework.Root.Event());
    ASSERT_TRUE(Show(-1, Cube));
    // Refused because of the id alone; asking for a different asset does not help. Unlike an
    // unknown group, a taken id is only logged and fires no failure event, since that event would
    // seem to concern the entity that owns the id.
    EXPECT_FALSE(Show(-1, Tower));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "Can not show entity '-1' from "
                        "'Assets/GameMain/Entities/Tower.entity.json': an entity with that "
                        "id is already loading."),
              1);
    framework.LoadAndFrame();
    ASSERT_TRUE(entities.HasEntity(-1));
    EXPECT_FALSE(Show(-1, Cube));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "Can not show entity '-1' from "
                        "'Assets/GameMain/Entities/Cube.entity.json': an entity with that "
                        "id is already shown."),
              1);
    framework.LoadAndFrame();
    // The first entity is untouched and nobody hears of the refused requests.
    EXPECT_EQ(entities.GetEntity(-1)->EntityAssetName(), Cube);
    EXPECT_EQ(LogicOf(-1)->Shows, 1);
    EXPECT_TRUE(failed.Events.empty());
    // The refusals come before any asset is requested, so only the first show counts.
    EXPECT_EQ(framework.Assets.RequestCount(), 1);
}

TEST_F(EntityManagerTest, HidingAllLoadingEntitiesDiscardsTheLateLoad)
{
    EventRecorder<ShowEntitySuccessEventArgs> shown(framework.Root.Event());
    ASSERT_TRUE(Show(-1, Cube));
    ASSERT_TRUE(Show(-2, Tower));
    // Forgets the requests but does not stop the loads, which still arrive in the LoadAndFrame
    // below.
    entities.HideAllLoadingEntities();
    EXPECT_FALSE(entities.IsLoadingEntity(-1));
    EXPECT_EQ(entities.LoadingEntityCount(), 0);
    framework.LoadAndFrame();

    EXPECT_FALSE(entities.HasEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-2));
    EXPECT_TRUE(shown.Events.empty());
    EXPECT_TRUE(g_Calls.empty());
    // The built instances wait in the pool, never initialised: a later show uses one at once.
    EXPECT_EQ(entities.GetEntityGroup("Monster")->InstanceCount(), 2);
    // Served by the Cube instance built for -1, so the request count stays at the two earlier
    // loads. OnInit receives "late" because the cancelled show never got as far as initialising
    // the logic.
    ASSERT_TRUE(Show(-3, Cube, "Monster", "late"));
    EXPECT_TRUE(entities.HasEntity(-3));
    EXPECT_EQ(framework.Assets.RequestCount(), 2);
    const std::vector<std::string> expected = {"-3 init late inactive", "-3 show late"};
    EXPECT_EQ(g_Calls, expected);
}

TEST_F(EntityManagerTest, AnIdCanBeShownAgainWhileItsCancelledLoadIsStillOnItsWay)
{
    ASSERT_TRUE(Show(-1, Cube, "Monster", "old"));
    // Hiding an id that is still loading succeeds and frees the id at once, so the next show is
    // not refused as a duplicate.
    ASSERT_TRUE(entities.HideEntity(-1)); // cancels
    ASSERT_TRUE(Show(-1, Tower, "Monster", "new"));
    framework.LoadAndFrame();
    ASSERT_TRUE(entities.HasEntity(-1));
    // Both loads arrive in the same pump. The cancelled Cube must be told apart by its request and
    // not by its id, or it could take the place of the Tower under -1.
    EXPECT_EQ(entities.GetEntity(-1)->EntityAssetName(), Tower);
    EXPECT_EQ(entities.EntityCount(), 1);
}

TEST_F(EntityManagerTest, AHiddenEntitysObjectIsInactiveAndItsRoutinesStop)
{
    ASSERT_TRUE(Show(-1, Cube));
    framework.LoadAndFrame();
    Probe* logic = LogicOf(-1);
    ASSERT_NE(logic, nullptr);
    framework.Frame(3);
    // One tick from the frame inside LoadAndFrame, which runs after OnShow has started the
    // routine, plus three from Frame(3).
    EXPECT_EQ(logic->RoutineTicks, 4);
    EXPECT_TRUE(logic->IsRoutineRunning("Tick"));

    entities.HideEntity(-1);
    framework.Frame(3);
    EXPECT_FALSE(logic->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(logic->IsRoutineRunning("Tick"));
    // Three more frames have passed since the hide and the count is unchanged. The logic pointer
    // is still good because the instance waits in the pool.
    EXPECT_EQ(logic->RoutineTicks, 4);
    EXPECT_FALSE(logic->Available());
    EXPECT_FALSE(logic->Visible());
}

TEST_F(EntityManagerTest, ShownEntitiesAreUpdatedEveryFrameUntilHidden)
{
    ASSERT_TRUE(Show(-1, Cube));
    framework.Assets.Pump(); // the load arrives between frames
    Probe* logic = LogicOf(-1);
    // Pump shows the entity without running a frame, so the count starts at 0 and the two frames
    // below give exactly 2.
    EXPECT_EQ(logic->Updates, 0);
    framework.Frame(2);
    EXPECT_EQ(logic->Updates, 2);
    entities.HideEntity(-1);
    framework.Frame(2);
    EXPECT_EQ(logic->Updates, 2);
}

TEST_F(EntityManagerTest, ALogicMayHideItselfAndOthersDuringTheUpdateLoop)
{
    for (int id = -1; id >= -3; --id)
    {
        ASSERT_TRUE(Show(id, Cube));
    }
    framework.LoadAndFrame();
    LogicOf(-1)->HideOtherOnUpdate = -2; // -2 comes after -1 in the loop: it is skipped this frame
    LogicOf(-3)->HideSelfOnUpdate = true;
    g_Calls.clear();
    framework.Frame();
    // The hide of -2 is carried out at once, inside the update of -1, so its line comes before "-3
    // update" and -2 has no update line. -3 finishes its own update before it goes, which leaves
    // one of three entities.
    const std::vector<std::string> expected = {"-1 update", "-2 hide false -", "-3 update",
                                               "-3 hide false -"};
    EXPECT_EQ(g_Calls, expected);
    EXPECT_EQ(entities.EntityCount(), 1);
    g_Calls.clear();
    framework.Frame();
    EXPECT_EQ(g_Calls, std::vector<std::string>{"-1 update"});
}

TEST_F(EntityManagerTest, AnEntityShownDuringTheUpdateLoopIsFirstUpdatedOnTheNextFrame)
{
    ASSERT_TRUE(Show(-1, Cube));
    ASSERT_TRUE(Show(-2, Cube));
    framework.Assets.Pump();
    entities.HideEntity(-2); // waits in the pool, so the next show is immediate
    LogicOf(-1)->ShowOnUpdate = -3;
    g_Calls.clear();
    framework.Frame();
    // The show happens inside the loop, yet no "-3 update" follows in this frame. There is no init
    // line, since the instance was already initialised as -2.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"-1 update", "-3 show -"}));
    g_Calls.clear();
    framework.Frame();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"-1 update", "-3 update"}));
}

TEST_F(EntityManagerTest, AnEntityDestroyedBehindTheManagersBackIsForgotten)
{
    ASSERT_TRUE(Show(-1, Cube));
    ASSERT_TRUE(Show(-2, Tower));
    framework.Assets.Pump();
    // Goes around HideEntity. The manager must notice during this call, because the next line
    // already expects the id to be gone without a frame in between.
    framework.App.DestroyImmediate(entities.GetEntity(-1)->Root());
    EXPECT_FALSE(entities.HasEntity(-1));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "Entity '-1' (Assets/GameMain/Entities/Cube.entity.json) was "
                        "destroyed while shown; the entity manager forgets it."),
              1);
    framework.Frame();
    // The loss of -1 must not disturb the update loop for the entities that remain.
    EXPECT_EQ(LogicOf(-2)->Updates, 1);
    EXPECT_TRUE(Show(-1, Cube)); // the id is free again
}

TEST_F(EntityManagerTest, AttachingAndDetachingCallChildThenParent)
{
    ASSERT_TRUE(Show(-1, Tower, "Player"));
    ASSERT_TRUE(Show(-2, Cube));
    framework.LoadAndFrame();
    g_Calls.clear();

    // "Top" names a transform below the parent's root, and the child is hung there and not on the
    // root itself.
    ASSERT_TRUE(entities.AttachEntity(-2, -1, "Top", std::make_shared<ShowData>("attach")));
    Framework::Entity* child = entities.GetEntity(-2);
    EXPECT_EQ(child->Root().GetTransform().Parent()->GetGameObject().Name(), "Top");
    EXPECT_EQ(entities.GetParentEntity(-2), entities.GetEntity(-1));
    // The world pose is kept.
    EXPECT_EQ(child->Root().GetTransform().Position(), Engine::Vec3(1, 2, 3));

    ASSERT_TRUE(entities.DetachEntity(-2, std::make_shared<ShowData>("detach")));
    // Goes back to the root of the child's own group, "Monster", although the parent it leaves
    // belongs to "Player".
    EXPECT_EQ(child->Root().GetTransform().Parent()->GetGameObject().Name(), "Entity Group - Monster");
    EXPECT_EQ(entities.GetParentEntity(-2), nullptr);

    // On both attach and detach the child's callback comes before the parent's, and both receive
    // the same user data.
    const std::vector<std::string> expected = {"-2 attach to -1 at Top attach",
                                               "-1 attached -2 at Top attach", "-2 detach from -1 detach",
                                               "-1 detached -2 detach"};
    EXPECT_EQ(g_Calls, expected);
}

TEST_F(EntityManagerTest, HidingAParentDetachesItsChildrenFirst)
{
    ASSERT_TRUE(Show(-1, Tower, "Player"));
    ASSERT_TRUE(Show(-2, Cube));
    framework.LoadAndFrame();
    ASSERT_TRUE(entities.AttachEntity(-2, -1));
    g_Calls.clear();
    entities.HideEntity(-1);
    // The detach pair comes before the parent's own hide. A child still hanging below the parent
    // would turn inactive along with it.
    const std::vector<std::string> expected = {"-2 detach from -1 -", "-1 detached -2 -", "-1 hide false -"};
    EXPECT_EQ(g_Calls, expected);
    // The child stays shown, back under its group.
    EXPECT_TRUE(entities.HasEntity(-2));
    EXPECT_TRUE(entities.GetEntity(-2)->Root().ActiveInHierarchy());
}

TEST_F(EntityManagerTest, AttachingRefusesLoopsAndUnknownPaths)
{
    ASSERT_TRUE(Show(-1, Tower));
    ASSERT_TRUE(Show(-2, Cube));
    framework.LoadAndFrame();
    ASSERT_TRUE(entities.AttachEntity(-2, -1));
    // -1 is already the parent of -2, so this would close a loop; the next line is the shortest
    // loop, an entity below itself.
    EXPECT_FALSE(entities.AttachEntity(-1, -2));
    EXPECT_FALSE(entities.AttachEntity(-1, -1));
    // The path is checked before the present attachment is given up: after this refusal -2 still
    // has -1 as its parent.
    EXPECT_FALSE(entities.AttachEntity(-2, -1, "Nope"));
    EXPECT_FALSE(entities.AttachEntity(-2, -9));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "Can not attach entity '-2' to entity '-1': there is no transform 'Nope' below it."),
              1);
    EXPECT_EQ(entities.GetParentEntity(-2), entities.GetEntity(-1)); // untouched
}

TEST_F(EntityManagerTest, PooledInstancesMatchOnTheLogicTypeToo)
{
    ASSERT_TRUE(Show(-1, Cube));
    framework.LoadAndFrame();
    entities.HideEntity(-1);
    ASSERT_TRUE(entities.ShowEntity<OtherProbe>(-2, Cube, "Monster"));
    EXPECT_TRUE(entities.IsLoadingEntity(-2)); // the pooled Probe instance does not do
    framework.LoadAndFrame();
    // A new instance was loaded for the other logic type, although a hidden Cube instance was
    // waiting in the same group.
    EXPECT_NE(entities.GetEntity(-2)->Root().GetComponent<OtherProbe>(), nullptr);
}

TEST_F(EntityManagerTest, AFullPoolReleasesItsOldestInstance)
{
    entities.GetEntityGroup("Monster")->SetInstanceCapacity(1);
    ASSERT_TRUE(Show(-1, Cube));
    ASSERT_TRUE(Show(-2, Cube));
    framework.LoadAndFrame();
    // Ref turns false once its object is destroyed, so the fate of both instances can be read
    // after the frame, where a plain pointer could not be used.
    Engine::Ref<Engine::GameObject> first(&entities.GetEntity(-1)->Root());
    Engine::Ref<Engine::GameObject> second(&entities.GetEntity(-2)->Root());
    // The order of the hides decides the outcome. -1 enters the pool first and is the oldest when
    // -2 would raise the count to 2, above the capacity of 1.
    entities.HideEntity(-1);
    entities.HideEntity(-2);
    // The count drops at once, while the released object itself lives until the frame ends.
    EXPECT_EQ(entities.GetEntityGroup("Monster")->InstanceCount(), 1);
    framework.Frame(); // released instances are destroyed at the end of the frame
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

TEST_F(EntityManagerTest, HiddenInstancesExpireAfterTheirTime)
{
    entities.AddEntityGroup("Boom", 0.5f, 16, 1.0f, 0);
    ASSERT_TRUE(Show(-1, Cube, "Boom"));
    framework.LoadAndFrame();
    Engine::Ref<Engine::GameObject> instance(&entities.GetEntity(-1)->Root());
    entities.HideEntity(-1);
    framework.Frame(30); // half a second
    EXPECT_TRUE(instance);
    // Together with the first 30 this makes 92 frames, about 1.53 seconds. The instance must
    // outlast the first half second and be gone, from the pool as well, by the end.
    framework.Frame(62);
    EXPECT_FALSE(instance);
    EXPECT_EQ(entities.GetEntityGroup("Boom")->InstanceCount(), 0);
}

TEST_F(EntityManagerTest, WhenASceneUnloadsItsEntitiesAreHiddenAndItsPooledInstancesForgotten)
{
    ASSERT_TRUE(Show(-1, Cube));
    ASSERT_TRUE(Show(-2, Tower));
    framework.LoadAndFrame();
    entities.HideEntity(-2);
    g_Calls.clear();

    framework.App.UnloadScene(framework.MainScene);
    // Only the shown entity gets a hide callback, with true for shutdown. -2 was already hidden in
    // the pool and is dropped without a call.
    const std::vector<std::string> expected = {"-1 hide true -"};
    EXPECT_EQ(g_Calls, expected);
    EXPECT_EQ(entities.EntityCount(), 0);
    EXPECT_EQ(entities.GetEntityGroup("Monster")->InstanceCount(), 0);
    // The unload hides entities before their objects are destroyed, so it does not count as a
    // destruction behind the manager's back.
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "destroyed while shown"));

    // The next scene gets its own group root and fresh instances.
    Engine::Scene& next = framework.App.CreateScene("Next");
    framework.App.SetActiveScene(&next);
    ASSERT_TRUE(Show(-3, Cube));
    // Has to load again: the Cube instance from the old scene was not kept for reuse.
    EXPECT_TRUE(entities.IsLoadingEntity(-3));
    framework.LoadAndFrame();
    ASSERT_TRUE(entities.HasEntity(-3));
    EXPECT_EQ(&entities.GetEntity(-3)->Root().GetScene(), &next);
}

TEST_F(EntityManagerTest, TheLogicCarriedByTheTemplateIsUsed)
{
    // The name must be registered so that the "Probe" component in the template below can be
    // created.
    framework.App.Components().Register<Probe>("Probe");
    framework.Assets.SetTemplate("Assets/GameMain/Entities/Carried.entity.json",
                                 R"({"name": "Carried", "components": [{"type": "Probe"}]})");
    ASSERT_TRUE(Show(-1, "Assets/GameMain/Entities/Carried.entity.json"));
    framework.LoadAndFrame();
    std::vector<Probe*> logics;
    entities.GetEntity(-1)->Root().GetComponents(logics);
    // The template already brings a Probe and the show asks for one too. A count of 2 would mean
    // that the manager added its own beside it, and callbacks would reach only one of them.
    EXPECT_EQ(logics.size(), 1u);
}

TEST_F(EntityManagerTest, HideAllLoadedEntitiesHidesEveryShownEntityAndFiresTheirEvents)
{
    EventRecorder<Framework::HideEntityCompleteEventArgs> hidden(framework.Root.Event());
    ASSERT_TRUE(Show(-1, Cube));
    ASSERT_TRUE(Show(-2, Tower, "Player"));
    framework.LoadAndFrame();
    entities.HideAllLoadedEntities();
    EXPECT_EQ(entities.EntityCount(), 0);
    // The hides take effect at once, as the count above shows, but the events are read after a
    // frame has delivered them.
    framework.Frame();
    ASSERT_EQ(hidden.Events.size(), 2u);
    // -2 was shown last and is hidden first, so the events come in the reverse of the show order.
    EXPECT_EQ(hidden.Events[0].Copy.EntityId, -2);
    EXPECT_EQ(hidden.Events[0].Copy.EntityGroup->Name(), "Player");
    EXPECT_EQ(hidden.Events[1].Copy.EntityAssetName, Cube);
}
} // namespace

namespace
{
TEST_F(EntityManagerTest, AHiddenPooledInstanceHearsNoEventAndHearsOnceWhenShownAgain)
{
    Framework::EventManager& events = framework.Root.Event();
    // Takes new arguments for each call, since the bus gives them back to the reference pool after
    // delivery. FireNow delivers before it returns, so Heard can be checked without a frame.
    auto call = [&events]
    { events.FireNow(nullptr, Framework::ReferencePool::Acquire<FrameworkTests::CallEventArgs>()); };
    ASSERT_TRUE(entities.ShowEntity<Hearer>(-1, Cube, "Monster"));
    framework.LoadAndFrame();
    auto* hearer = dynamic_cast<Hearer*>(entities.GetEntity(-1)->Logic());
    ASSERT_NE(hearer, nullptr);
    call();
    EXPECT_EQ(hearer->Heard, 1);

    ASSERT_TRUE(entities.HideEntity(-1));
    call();
    EXPECT_EQ(hearer->Heard, 1) << "hidden in the pool";
    // The subscription itself is gone, not merely silent while the object is inactive.
    EXPECT_EQ(events.Count(FrameworkTests::CallEventArgs::EventId), 0);

    ASSERT_TRUE(entities.ShowEntity<Hearer>(-2, Cube, "Monster"));
    ASSERT_EQ(entities.GetEntity(-2)->Logic(), hearer) << "the pooled instance again";
    call();
    // One call heard per show, 1 + 1. If the first binding had survived the hide, this call could
    // have been heard twice.
    EXPECT_EQ(hearer->Heard, 2);
}
} // namespace
