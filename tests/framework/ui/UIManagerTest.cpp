/*
 * Checks how forms are opened, stacked, paused, pooled and closed, mostly by the exact order of
 * their callbacks. Layout templates put a probe component on each form, and every probe appends
 * its callbacks to one shared list. A test clears that list just before the step of interest and
 * compares the whole list after it, so an extra, missing or swapped callback fails. Asset loads
 * finish only when the test pumps them, which leaves room to act while a form is still loading.
 * Events reach the recorders with the next frame, so tests on events run one before looking.
 */
#include "framework/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/ui/CloseUIFormCompleteEventArgs.h"
#include "framework/ui/DefaultUIGroupHelper.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "tests/framework/event/CallEventArgs.h"
#include "tests/framework/root/TestFramework.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Framework::OpenUIFormFailureEventArgs;
using Framework::OpenUIFormSuccessEventArgs;
using Framework::UIFormLogic;
using FrameworkTests::EventRecorder;

// Global because the probes are created from their layouts and can't be handed a list by the test.
// It outlives each fixture, so the fixture constructor empties it.
std::vector<std::string> g_Calls;

// Has no content on purpose: the tests only check that the same object comes back.
struct OpenData : Engine::Object
{
};

// Writes every callback as "<form name> <callback> <arguments>" into g_Calls.
class FormProbe : public UIFormLogic
{
  public:
    // Not reset on open, so an instance reused from the pool goes on counting.
    int Updates = 0;
    bool CloseSelfOnUpdate = false;
    std::string OpenOnUpdate;

  protected:
    void Note(const std::string& what) { g_Calls.push_back(Name() + " " + what); }

    void OnInit(const Engine::UserData& userData) override
    {
        UIFormLogic::OnInit(userData);
        // The expected lists contain only the plain "init", so a form whose object is already
        // active while it is initialised fails the comparison.
        Note(GetGameObject().ActiveInHierarchy() ? "init active" : "init");
    }
    void OnOpen(const Engine::UserData& userData) override
    {
        UIFormLogic::OnOpen(userData);
        Note("open");
    }
    void OnClose(bool isShutdown, const Engine::UserData& userData) override
    {
        UIFormLogic::OnClose(isShutdown, userData);
        Note(isShutdown ? "close shutdown" : "close");
    }
    void OnPause() override
    {
        UIFormLogic::OnPause();
        Note("pause");
    }
    void OnResume() override
    {
        UIFormLogic::OnResume();
        Note("resume");
    }
    void OnCover() override { Note("cover"); }
    void OnReveal() override { Note("reveal"); }
    void OnRefocus(const Engine::UserData& /*userData*/) override { Note("refocus"); }
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override
    {
        Note(fmt::format("depth {0} {1}", uiGroupDepth, depthInUIGroup));
    }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override
    {
        UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
        ++Updates;
        auto& ui = GetApplication().GetSubsystem<Framework::FrameworkRoot>()->UI();
        // Runs before the self-close, so with both switches set the form asks for its successor
        // while it is still open.
        if (!OpenOnUpdate.empty())
        {
            ui.OpenUIForm(OpenOnUpdate, "Default");
            OpenOnUpdate.clear();
        }
        if (CloseSelfOnUpdate)
        {
            // Cleared before the call because the instance may go back to the pool; left set, it
            // would close itself again on its first update after reuse.
            CloseSelfOnUpdate = false;
            ui.CloseUIForm(*this);
        }
    }
};

// Listens while open and leaves the rest to the form manager.
class HearingForm : public UIFormLogic
{
  public:
    int Heard = 0;

  protected:
    void OnOpen(const Engine::UserData& userData) override
    {
        UIFormLogic::OnOpen(userData);
        // Bound on each open rather than in OnInit: a pooled instance is initialised once, but its
        // subscriptions are gone after a close. Nothing is unbound here, as the base class side
        // takes care of that.
        Subscriptions().Bind<&HearingForm::OnCall>(
            GetApplication().GetSubsystem<Framework::FrameworkRoot>()->Event(), this);
    }
    void OnCall(Engine::Object* /*sender*/, const FrameworkTests::CallEventArgs& /*e*/) { ++Heard; }
};

// FormAsset("A") gives "Assets/GameMain/UI/UIForms/A.layout.json", the path used both for the
// template and for opening.
std::string FormAsset(const char* name)
{
    return fmt::format("Assets/GameMain/UI/UIForms/{0}.layout.json", name);
}

class UIManagerTest : public ::testing::Test
{
  protected:
    UIManagerTest()
    {
        g_Calls.clear();
        // The layouts name their components by these strings, so the names have to match the
        // "type" entries below.
        framework.App.Components().Register<FormProbe>("FormProbe");
        framework.App.Components().Register<HearingForm>("HearingForm");
        framework.Assets.SetTemplate(FormAsset("Hearing"),
                                     R"({"name": "Hearing", "components": [{"type": "HearingForm"}]})");
        for (const char* name : {"A", "B", "C"})
        {
            // Doubled braces are fmt's escape for literal ones; only {0} is replaced. Layer 5 and
            // the child "Panel" are there for the test that checks layers after closing.
            framework.Assets.SetTemplate(
                FormAsset(name),
                fmt::format(R"({{"name": "{0}", "layer": 5, "components": [{{"type": "FormProbe"}}],
                               "children": [{{"name": "Panel"}}]}})",
                            name));
        }
        // A layout without components, hence without form logic, for the failure cases.
        framework.Assets.SetTemplate(FormAsset("Plain"), R"({"name": "Plain"})");
        // The depth 1 given here is the first number in the "depth 1 2" entries; the second is the
        // form's place in the group, counted from 1 at the bottom.
        ui.AddUIGroup("Default", 1);
    }

    // Opens and loads at once; returns the serial id.
    int Open(const char* name, bool pauseCovered = false)
    {
        // Pump finishes the load without running a frame, so the open callbacks are already
        // recorded but no form has been updated. A form taken from the pool is open before Pump
        // runs.
        const int serialId = ui.OpenUIForm(FormAsset(name), "Default", 0, pauseCovered);
        framework.Assets.Pump();
        return serialId;
    }
    // Null for a form that is not open or whose logic is not a probe, so fetch the pointer before
    // closing the form.
    FormProbe* Logic(int serialId) const
    {
        Framework::UIForm* form = ui.GetUIForm(serialId);
        return form != nullptr ? dynamic_cast<FormProbe*>(form->Logic()) : nullptr;
    }

    FrameworkTests::TestFramework framework;
    // Refers into framework and must therefore be declared after it.
    Framework::UIManager& ui = framework.Root.UI();
    Engine::LogCapture log;
};

TEST_F(UIManagerTest, AClosedFormIsReusedAndInitialisedOnlyOnce)
{
    const int first = Open("A");
    ASSERT_TRUE(ui.HasUIForm(first));
    // Remembered before the close, because the serial id no longer leads to the object afterwards.
    Engine::GameObject* instance = &ui.GetUIForm(first)->Root();
    ASSERT_TRUE(ui.CloseUIForm(first));
    EXPECT_FALSE(ui.HasUIForm(first));
    EXPECT_FALSE(instance->ActiveSelf());

    // Calls the manager directly instead of Open, which would pump and hide whether a load was
    // needed.
    const int second = ui.OpenUIForm(FormAsset("A"), "Default");
    // From the pool: open at once, without a load.
    ASSERT_TRUE(ui.HasUIForm(second));
    EXPECT_EQ(framework.Assets.RequestCount(), 1);
    EXPECT_EQ(&ui.GetUIForm(second)->Root(), instance);
    EXPECT_TRUE(instance->ActiveSelf());

    // The second round has no "A init": reuse repeats the open and the depth, not the
    // initialisation.
    const std::vector<std::string> expected = {"A init",  "A open", "A depth 1 1",
                                               "A close", "A open", "A depth 1 1"};
    EXPECT_EQ(g_Calls, expected);
}

TEST_F(UIManagerTest, OpenSuccessCarriesTheFormAndTheUserData)
{
    EventRecorder<OpenUIFormSuccessEventArgs> opened(framework.Root.Event());
    auto data = std::make_shared<OpenData>();
    const int serialId = ui.OpenUIForm(FormAsset("A"), "Default", 0, false, data);
    EXPECT_EQ(serialId, 1);
    EXPECT_TRUE(ui.IsLoadingUIForm(serialId));
    EXPECT_TRUE(ui.IsLoadingUIForm(FormAsset("A")));
    // Two frames pass while the load is pending, and they make up the expected Duration of two
    // time steps.
    framework.Frame(2);
    framework.LoadAndFrame();

    ASSERT_EQ(opened.Events.size(), 1u);
    const OpenUIFormSuccessEventArgs& e = opened.Events[0].Copy;
    EXPECT_EQ(opened.Events[0].Sender, &ui);
    ASSERT_TRUE(e.UIForm);
    EXPECT_EQ(e.UIForm->SerialId(), 1);
    EXPECT_EQ(e.UIForm->UIFormAssetName(), FormAsset("A"));
    EXPECT_EQ(e.UIForm->UIGroup()->Name(), "Default");
    EXPECT_NE(dynamic_cast<FormProbe*>(e.UIForm->Logic()), nullptr);
    EXPECT_TRUE(e.UserData.Refers(data.get()));
    EXPECT_NEAR(e.Duration, 2 * FrameworkTests::TestFramework::Dt, 1e-4);
    EXPECT_EQ(ui.GetUIForm(FormAsset("A")), e.UIForm.Get());

    // Ids are given per request: B takes 2 although it has not loaded, and asking for A again
    // while it is open takes 3.
    EXPECT_EQ(ui.OpenUIForm(FormAsset("B"), "Default"), 2);
    EXPECT_EQ(ui.OpenUIForm(FormAsset("A"), "Default"), 3);
}

TEST_F(UIManagerTest, FormsLiveBelowTheFrameworkRootInTheDontDestroyScene)
{
    const int serialId = Open("A");
    Engine::GameObject& root = ui.GetUIForm(serialId)->Root();
    EXPECT_EQ(&root.GetScene(), &framework.App.DontDestroyScene());
    // The direct parent is the group's own object; the framework root is only reached at the top
    // of that chain.
    const Engine::Transform* group = root.GetTransform().Parent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetGameObject().Name(), "UI Group - Default");
    EXPECT_EQ(&group->GetTransform().Root().GetGameObject(), &framework.Root.RootObject());
    EXPECT_EQ(framework.Root.RootObject().Name(), "GameFramework");
}

// Expected callbacks while B opens over A, and while B closes again, with and without pausing the
// covered form.
struct StackCase
{
    bool PauseCovered;
    std::vector<std::string> Open;
    std::vector<std::string> Close;
};

TEST_F(UIManagerTest, TwoFormsCoverPauseRevealAndResumeInOrder)
{
    const std::vector<StackCase> cases = {
        {false, {"B init", "B open", "B depth 1 2", "A cover"}, {"B close", "A reveal"}},
        {true,
         {"B init", "B open", "B depth 1 2", "A cover", "A pause"},
         {"B close", "A resume", "A reveal"}},
    };
    ui.SetInstanceCapacity(0); // every case starts from fresh instances
    for (const StackCase& c : cases)
    {
        const int a = Open("A");
        // Leaves out A's own opening, so the lists start with what B causes.
        g_Calls.clear();
        const int b = Open("B", c.PauseCovered);
        EXPECT_EQ(g_Calls, c.Open) << c.PauseCovered;
        EXPECT_TRUE(ui.GetUIForm(a)->IsCovered());
        EXPECT_EQ(ui.GetUIForm(a)->IsPaused(), c.PauseCovered);
        // Pausing a covered form also deactivates its object; covering alone leaves it visible.
        EXPECT_EQ(ui.GetUIForm(a)->Root().ActiveSelf(), !c.PauseCovered);
        g_Calls.clear();
        ui.CloseUIForm(b);
        EXPECT_EQ(g_Calls, c.Close) << c.PauseCovered;
        EXPECT_FALSE(ui.GetUIForm(a)->IsCovered());
        EXPECT_TRUE(ui.GetUIForm(a)->Root().ActiveSelf());
        // Empties the group so that the next case has A at depth 1 and B at depth 2 again.
        ui.CloseAllLoadedUIForms();
        g_Calls.clear();
    }
}

TEST_F(UIManagerTest, ThreeFormsClosedFromTheMiddleAndFromTheTop)
{
    const int a = Open("A");
    // Opened with pauseCovered, so A is both covered and paused from here on.
    const int b = Open("B", true);
    g_Calls.clear();
    const int c = Open("C");
    // A is paused and covered already: only B hears of C.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"C init", "C open", "C depth 1 3", "B cover"}));

    g_Calls.clear();
    ui.CloseUIForm(b);
    // C moves down into B's place; A is no longer below a pausing form.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"B close", "C depth 1 2", "A resume"}));
    EXPECT_TRUE(ui.GetUIForm(a)->IsCovered());

    g_Calls.clear();
    // A was resumed when B went, so only the reveal is left for it.
    ui.CloseUIForm(c);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"C close", "A reveal"}));
}

TEST_F(UIManagerTest, ThreeFormsClosedFromTheTopKeepTheBottomOnePaused)
{
    Open("A");
    const int b = Open("B", true);
    const int c = Open("C");
    g_Calls.clear();
    // A hears nothing: B is still open above it and still pauses it.
    ui.CloseUIForm(c);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"C close", "B reveal"}));
    g_Calls.clear();
    ui.CloseUIForm(b);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"B close", "A resume", "A reveal"}));
}

TEST_F(UIManagerTest, APausedGroupPausesEveryFormUntilItResumes)
{
    Open("A");
    Open("B");
    Framework::UIGroup* group = ui.GetUIGroup("Default");
    g_Calls.clear();
    group->SetPause(true);
    // The pause works from the top down. B is not covered yet and gets both callbacks; A is
    // covered already and only gets the pause.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"B cover", "B pause", "A pause"}));
    g_Calls.clear();
    group->SetPause(false);
    // A stays covered by B, so it resumes without a reveal.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"B resume", "B reveal", "A resume"}));
    g_Calls.clear();
    group->SetDepth(3);
    // A new group depth is told to each form together with its unchanged place, top form first.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"B depth 3 2", "A depth 3 1"}));
    EXPECT_EQ(static_cast<Framework::DefaultUIGroupHelper*>(group->Helper())->Depth(), 3);
}

TEST_F(UIManagerTest, RefocusBringsAFormBackOnTop)
{
    const int a = Open("A");
    Open("B");
    g_Calls.clear();
    ASSERT_TRUE(ui.RefocusUIForm(*ui.GetUIForm(a)));
    // The two swap places, A from 1 to 2 and B from 2 to 1. The refocus comes last, when the group
    // is already in its new order.
    EXPECT_EQ(g_Calls,
              (std::vector<std::string>{"A depth 1 2", "A reveal", "B depth 1 1", "B cover", "A refocus"}));
    EXPECT_EQ(ui.GetUIGroup("Default")->CurrentUIForm(), ui.GetUIForm(a));
}

TEST_F(UIManagerTest, AFormClosedWhileLoadingNeverOpens)
{
    EventRecorder<OpenUIFormSuccessEventArgs> opened(framework.Root.Event());
    const int serialId = ui.OpenUIForm(FormAsset("A"), "Default");
    // Closing works by serial id before there is any form, and it counts as a success.
    ASSERT_TRUE(ui.CloseUIForm(serialId));
    EXPECT_FALSE(ui.IsLoadingUIForm(serialId));
    // The load still completes, but neither a form nor a success event may come of it.
    framework.LoadAndFrame();
    EXPECT_FALSE(ui.HasUIForm(serialId));
    EXPECT_TRUE(opened.Events.empty());
    EXPECT_TRUE(g_Calls.empty());

    // The layout waits in the pool: the next open takes it at once, initialising it first.
    const int again = ui.OpenUIForm(FormAsset("A"), "Default");
    EXPECT_TRUE(ui.HasUIForm(again));
    EXPECT_EQ(framework.Assets.RequestCount(), 1);
    // The init appears only now, which shows that the abandoned load left an uninitialised
    // instance behind.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"A init", "A open", "A depth 1 1"}));
}

TEST_F(UIManagerTest, APausedFormIsNotUpdated)
{
    const int a = Open("A");
    const int b = Open("B", true);
    framework.Frame(3);
    // A is paused below B, so the three frames pass it by; the two frames after B has closed are
    // the only ones it counts.
    EXPECT_EQ(Logic(a)->Updates, 0);
    EXPECT_EQ(Logic(b)->Updates, 3);
    ui.CloseUIForm(b);
    framework.Frame(2);
    EXPECT_EQ(Logic(a)->Updates, 2);
}

TEST_F(UIManagerTest, AFormMayCloseItselfAndOpenAnotherDuringTheUpdateLoop)
{
    const int a = Open("A");
    Logic(a)->OpenOnUpdate = FormAsset("B");
    Logic(a)->CloseSelfOnUpdate = true;
    // In this one update the form requests B and closes itself, changing the group while it is
    // being walked.
    framework.Frame();
    EXPECT_FALSE(ui.HasUIForm(a));
    framework.LoadAndFrame();
    ASSERT_TRUE(ui.HasUIForm(FormAsset("B")));
    framework.Frame();
    // One update from the frame in LoadAndFrame and one from the frame after it.
    EXPECT_EQ(dynamic_cast<FormProbe*>(ui.GetUIForm(FormAsset("B"))->Logic())->Updates, 2);
}

TEST_F(UIManagerTest, ClosingRestoresTheOriginalLayerAndHidesTheForm)
{
    const int serialId = Open("A");
    // Fetched before the close, as Logic finds nothing for a closed id; the pooled instance keeps
    // the pointer usable.
    FormProbe* logic = Logic(serialId);
    EXPECT_EQ(logic->OriginalLayer(), 5);
    // Moves the root and "Panel" to layer 9, so finding 5 on both afterwards shows that the close
    // restores children too.
    logic->GetGameObject().SetLayerRecursively(9);
    ui.CloseUIForm(serialId);
    EXPECT_EQ(logic->GetGameObject().Layer(), 5);
    EXPECT_EQ(logic->GetGameObject().Find("Panel")->Layer(), 5);
    EXPECT_FALSE(logic->GetGameObject().ActiveSelf());
    EXPECT_FALSE(logic->Available());
}

struct OpenFailureCase
{
    std::string Asset;
    const char* Group;
    std::string ErrorMessage;
};

TEST_F(UIManagerTest, OpensThatCanNotSucceedFireTheFailureEvent)
{
    // One case for each way to fail: an unknown group, an asset that can't be found, a layout
    // without form logic and an empty name.
    const std::vector<OpenFailureCase> cases = {
        {FormAsset("A"), "Nowhere", "UI group 'Nowhere' does not exist."},
        {FormAsset("Gone"), "Default", "Asset 'Assets/GameMain/UI/UIForms/Gone.layout.json' is not found."},
        {FormAsset("Plain"), "Default",
         "UI form 'Assets/GameMain/UI/UIForms/Plain.layout.json' has no form logic on its root object "
         "'Plain'."},
        {"", "Default", "UI form asset name is invalid."},
    };
    for (const OpenFailureCase& c : cases)
    {
        // Lives for one case only, so the count of one event is not mixed with earlier failures.
        EventRecorder<OpenUIFormFailureEventArgs> failed(framework.Root.Event());
        auto data = std::make_shared<OpenData>();
        const int serialId = ui.OpenUIForm(c.Asset, c.Group, 0, true, data);
        // Run for each case alike: some need the load to fail, and the event needs the frame.
        framework.LoadAndFrame();
        ASSERT_EQ(failed.Events.size(), 1u) << c.ErrorMessage;
        const OpenUIFormFailureEventArgs& e = failed.Events[0].Copy;
        EXPECT_EQ(e.SerialId, serialId);
        EXPECT_EQ(e.UIFormAssetName, c.Asset);
        EXPECT_EQ(e.UIGroupName, c.Group);
        EXPECT_TRUE(e.PauseCoveredUIForm);
        EXPECT_EQ(e.ErrorMessage, c.ErrorMessage);
        EXPECT_TRUE(e.UserData.Refers(data.get()));
        EXPECT_FALSE(ui.HasUIForm(serialId));
    }
    // A loads fine but its group is missing, so not even its init may have run.
    EXPECT_TRUE(g_Calls.empty());
}

TEST_F(UIManagerTest, CloseCompleteCarriesTheSerialIdTheGroupAndTheUserData)
{
    EventRecorder<Framework::CloseUIFormCompleteEventArgs> closed(framework.Root.Event());
    const int serialId = Open("A");
    auto data = std::make_shared<OpenData>();
    // The user data belongs to this close request; the form was opened without any.
    ui.CloseUIForm(serialId, data);
    framework.Frame();
    ASSERT_EQ(closed.Events.size(), 1u);
    EXPECT_EQ(closed.Events[0].Copy.SerialId, serialId);
    EXPECT_EQ(closed.Events[0].Copy.UIFormAssetName, FormAsset("A"));
    EXPECT_EQ(closed.Events[0].Copy.UIGroup->Name(), "Default");
    EXPECT_TRUE(closed.Events[0].Copy.UserData.Refers(data.get()));
}

TEST_F(UIManagerTest, ShutdownClosesEveryFormAsAShutdown)
{
    Open("A");
    Open("B");
    g_Calls.clear();
    framework.Root.Shutdown();
    // Closed from the top down, with the shutdown flag set and without reveal or resume for the
    // form below.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"B close shutdown", "A close shutdown"}));
    EXPECT_EQ(ui.UIFormCount(), 0);
}
} // namespace

namespace
{
TEST_F(UIManagerTest, AClosedPooledFormHearsNoEventAndHearsOnceWhenOpenAgain)
{
    Framework::EventManager& events = framework.Root.Event();
    // FireNow runs the handlers before it returns, so the counts can be checked right after call()
    // without a frame.
    auto call = [&events]
    { events.FireNow(nullptr, Framework::ReferencePool::Acquire<FrameworkTests::CallEventArgs>()); };
    const int first = Open("Hearing");
    auto* form = dynamic_cast<HearingForm*>(ui.GetUIForm(first)->Logic());
    ASSERT_NE(form, nullptr);
    call();
    EXPECT_EQ(form->Heard, 1);

    ASSERT_TRUE(ui.CloseUIForm(first));
    call();
    EXPECT_EQ(form->Heard, 1) << "closed in the pool";
    // The form was the only subscriber to this id, so 0 means that closing removed the handler and
    // did not just silence it.
    EXPECT_EQ(events.Count(FrameworkTests::CallEventArgs::EventId), 0);

    const int second = Open("Hearing");
    ASSERT_EQ(ui.GetUIForm(second)->Logic(), form) << "the pooled instance again";
    call();
    // Exactly one more: a subscription left over from the first open would have made it 3.
    EXPECT_EQ(form->Heard, 2);
}
} // namespace
