/*
 * Runs small state machines and checks the order of state callbacks, the data shared between
 * states, refused changes and the lifetime of event subscriptions. Steps append their callbacks to
 * one shared list, which tests clear before the part they want to compare. A machine takes
 * ownership of its states, is started in one of them, and then changes either from inside a
 * state's update or from outside. The manager test adds lookup by name on top, and the last test
 * uses a real event bus.
 */
#include "framework/fsm/Fsm.h"

#include "engine/core/Log.h"
#include "framework/fsm/FsmManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "tests/framework/event/CallEventArgs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Framework::Fsm;
using Framework::FsmState;

// Shared by every Step in this file, so a test that compares it has to clear it first.
std::vector<std::string> g_Calls;

// The number makes each step a distinct type, which is how the machine finds its states, and also
// labels the notes, as in "S1 enter".
template <int N> class Step : public FsmState
{
  public:
    // Set from outside to request one change on the next update. TwoSteps has no third step, so
    // only the first one has somewhere to go.
    bool GoNext = false;

  protected:
    void Note(const char* what) { g_Calls.push_back(fmt::format("S{0} {1}", N, what)); }
    void OnInit() override { Note("init"); }
    void OnEnter() override { Note("enter"); }
    void OnUpdate(float, float) override
    {
        Note("update");
        if (GoNext)
        {
            // Reset before the change, so that a later return to this step doesn't move on again
            // at once.
            GoNext = false;
            ChangeState<Step<N + 1>>();
        }
    }
    void OnLeave(bool isShutdown) override { Note(isShutdown ? "leave shutdown" : "leave"); }
    void OnDestroy() override { Note("destroy"); }
};

// Builds a fresh set on each call, because a machine takes its states over and they can't be
// shared between machines.
std::vector<std::unique_ptr<FsmState>> TwoSteps()
{
    std::vector<std::unique_ptr<FsmState>> states;
    states.push_back(std::make_unique<Step<1>>());
    states.push_back(std::make_unique<Step<2>>());
    return states;
}

TEST(Fsm, StatesAreInitialisedEnteredLeftAndDestroyedInOrder)
{
    g_Calls.clear();
    Engine::Object owner;
    {
        Fsm fsm("Test", &owner, TwoSteps());
        EXPECT_EQ(fsm.Owner(), &owner);
        ASSERT_TRUE(fsm.Start<Step<1>>());
        fsm.Update(0.5f, 0.5f);
        EXPECT_FLOAT_EQ(fsm.CurrentStateTime(), 0.5f);
        fsm.GetState<Step<1>>()->GoNext = true;
        fsm.Update(0.5f, 0.5f);
        EXPECT_EQ(fsm.CurrentState(), fsm.GetState<Step<2>>());
        // The change happened inside this update and restarted the time at zero. The half second
        // is not credited to the new state.
        EXPECT_FLOAT_EQ(fsm.CurrentStateTime(), 0.0f);
    }
    // Both states are initialised before the first one is entered. Leaving the block destroys the
    // machine, which leaves only the current state, with the shutdown flag set, and then destroys
    // both in the order they were given.
    const std::vector<std::string> expected = {"S1 init",    "S2 init",   "S1 enter", "S1 update",
                                               "S1 update",  "S1 leave",  "S2 enter", "S2 leave shutdown",
                                               "S1 destroy", "S2 destroy"};
    EXPECT_EQ(g_Calls, expected);
}

TEST(Fsm, DataStaysAcrossChangesAndReadsOnlyAsItsOwnType)
{
    Fsm fsm("Test", nullptr, TwoSteps());
    fsm.Start<Step<1>>();
    fsm.SetData("NextSceneId", 3);
    fsm.ChangeState<Step<2>>();
    EXPECT_EQ(fsm.GetData<int>("NextSceneId"), 3);
    // A value stored as int is not converted: asking for a float gives an empty optional, just as
    // an absent key does.
    EXPECT_FALSE(fsm.GetData<float>("NextSceneId").has_value());
    EXPECT_FALSE(fsm.GetData<int>("Absent").has_value());
    // Storing under an existing key replaces the value even when the type differs.
    fsm.SetData("NextSceneId", std::string("Main"));
    EXPECT_EQ(fsm.GetData<std::string>("NextSceneId"), "Main");
    EXPECT_TRUE(fsm.RemoveData("NextSceneId"));
    EXPECT_FALSE(fsm.HasData("NextSceneId"));
}

TEST(Fsm, ChangingToAStateItDoesNotHaveIsRefused)
{
    Engine::LogCapture log;
    Fsm fsm("Test", nullptr, TwoSteps());
    // Before Start there is no current state to leave, so even a state the machine owns is
    // refused.
    EXPECT_FALSE(fsm.ChangeState<Step<2>>());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "FSM 'Test' is not running and can not change state."), 1);
    fsm.Start<Step<1>>();
    EXPECT_FALSE(fsm.ChangeState<Step<7>>());
    // The text contains the full type name including its namespace, so moving or renaming Step
    // changes what is expected here.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "FSM 'Test' can not change to state '(anonymous namespace)::Step<7>' "
                        "which does not exist."),
              1);
    // The refusal comes before anything is left, so the machine stays where it was.
    EXPECT_EQ(fsm.CurrentState(), fsm.GetState<Step<1>>());
}

TEST(FsmManager, MachinesAreNamedOnceUpdatedAndDestroyed)
{
    Engine::LogCapture log;
    Framework::FsmManager fsms;
    Fsm* fsm = fsms.CreateFsm("Door", nullptr, TwoSteps());
    ASSERT_NE(fsm, nullptr);
    // A taken name yields null and an error; the first machine stays registered and is the one
    // updated below.
    EXPECT_EQ(fsms.CreateFsm("Door", nullptr, TwoSteps()), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "FSM 'Door' already exists."), 1);
    fsm->Start<Step<1>>();
    // Drops the notes from initialising and entering, so only the manager's update is compared.
    g_Calls.clear();
    fsms.Update(0.1f, 0.1f);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"S1 update"});
    EXPECT_TRUE(fsms.DestroyFsm("Door"));
    EXPECT_FALSE(fsms.HasFsm("Door"));
    EXPECT_EQ(fsms.Count(), 0);
}
} // namespace

namespace
{
// Listens while current; the machine takes the subscriptions back when it is left.
class Hearing : public FsmState
{
  public:
    explicit Hearing(Framework::EventManager& events) : m_Events(events) {}
    int Heard = 0;

  protected:
    // Binds anew on every entry. There is no matching OnLeave, because the state's own
    // subscription set is emptied by the machine.
    void OnEnter() override { Subscriptions().Bind<&Hearing::OnCall>(m_Events, this); }
    void OnCall(Engine::Object* /*sender*/, const FrameworkTests::CallEventArgs& /*e*/) { ++Heard; }

  private:
    Framework::EventManager& m_Events;
};

class Elsewhere : public FsmState
{
};

TEST(Fsm, AStateThatWasLeftHearsNoEvent)
{
    // Declared before the machine because the state keeps a reference to it; locals are destroyed
    // in reverse order.
    Framework::EventManager events;
    auto call = [&events]
    { events.FireNow(nullptr, Framework::ReferencePool::Acquire<FrameworkTests::CallEventArgs>()); };
    std::vector<std::unique_ptr<FsmState>> states;
    states.push_back(std::make_unique<Hearing>(events));
    states.push_back(std::make_unique<Elsewhere>());
    Engine::Object owner;
    Fsm fsm("Test", &owner, std::move(states));
    ASSERT_TRUE(fsm.Start<Hearing>());
    call();
    ASSERT_TRUE(fsm.ChangeState<Elsewhere>());
    call();
    // The first call came while the state was current and the second after it was left, so only
    // one counts.
    EXPECT_EQ(fsm.GetState<Hearing>()->Heard, 1);

    ASSERT_TRUE(fsm.ChangeState<Hearing>());
    call();
    fsm.Shutdown();
    call();
    // Coming back made it hear the third call, and shutdown cut off the fourth. The state can
    // still be looked up after the shutdown.
    EXPECT_EQ(fsm.GetState<Hearing>()->Heard, 2);
    EXPECT_EQ(events.Count(FrameworkTests::CallEventArgs::EventId), 0);
}
} // namespace
