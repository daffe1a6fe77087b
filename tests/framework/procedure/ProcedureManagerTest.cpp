/*
 * Runs procedures inside a test framework and checks the order of their callbacks, the data passed
 * from one to the next, and both ways of shutting down. Procedures note their callbacks in one
 * shared list. Launch stores its data and changes to Menu during its first update, and Menu reads
 * the data as it is entered. The fixture registers both; each test then starts the one it needs
 * and advances frame by frame.
 */
#include "framework/procedure/ProcedureManager.h"

#include "framework/procedure/ProcedureBase.h"
#include "tests/framework/root/TestFramework.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_Calls;

struct Token : Engine::Object
{
    int Value = 0;
};

// Launch names this type in its change before the class is defined.
class ProcedureMenu;

class ProcedureBaseNote : public Framework::ProcedureBase
{
  protected:
    // Relies on the derived class for the name, so it must not be called from a constructor.
    void Note(const std::string& what) { g_Calls.push_back(Name() + " " + what); }
    virtual std::string Name() const = 0;
    void OnInit() override { Note("init"); }
    void OnEnter() override { Note("enter"); }
    void OnLeave(bool isShutdown) override { Note(isShutdown ? "leave shutdown" : "leave"); }
    void OnDestroy() override { Note("destroy"); }
};

// Changes on its first update, handing the next scene id and a shared object over.
class ProcedureLaunch : public ProcedureBaseNote
{
  protected:
    std::string Name() const override { return "Launch"; }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override
    {
        ProcedureBaseNote::OnUpdate(elapseSeconds, realElapseSeconds);
        Note("update");
        SetData("NextSceneId", 1);
        // A literal is stored as a std::string, which is the type Menu asks for.
        SetData("Greeting", "hello");
        auto token = std::make_shared<Token>();
        token->Value = 42;
        SetData("Token", token);
        // Comes last because Menu is entered inside this call and reads the three values there;
        // anything stored afterwards would be too late.
        ChangeState<ProcedureMenu>();
    }
};

class ProcedureMenu : public ProcedureBaseNote
{
  public:
    std::optional<int> SceneId;
    std::optional<std::string> Greeting;
    int TokenValue = 0;

  protected:
    std::string Name() const override { return "Menu"; }
    void OnEnter() override
    {
        ProcedureBaseNote::OnEnter();
        SceneId = GetData<int>("NextSceneId");
        Greeting = GetData<std::string>("Greeting");
        // Gives null when nothing was stored, as when Menu is started directly, and TokenValue
        // then stays 0.
        if (auto token = GetObjectData<Token>("Token"))
        {
            TokenValue = token->Value;
        }
    }
    void OnUpdate(float, float) override { Note("update"); }
};

class ProcedureManagerTest : public ::testing::Test
{
  protected:
    ProcedureManagerTest()
    {
        // Must come before the procedures are set up, since their init notes are part of what the
        // first test expects.
        g_Calls.clear();
        std::vector<std::unique_ptr<Framework::ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<ProcedureLaunch>());
        procedures.push_back(std::make_unique<ProcedureMenu>());
        procedure.Initialize(std::move(procedures));
    }

    // Declared before the reference below, which is initialised from it.
    FrameworkTests::TestFramework framework;
    Framework::ProcedureManager& procedure = framework.Root.Procedure();
};

TEST_F(ProcedureManagerTest, AProcedureChangesFromItsUpdateAndHandsItsDataOver)
{
    ASSERT_TRUE(procedure.StartProcedure<ProcedureLaunch>());
    EXPECT_TRUE(procedure.CurrentProcedure() == procedure.GetProcedure<ProcedureLaunch>());
    framework.Frame();
    // The menu was entered inside the launch procedure's update, in the same frame.
    auto* menu = procedure.GetProcedure<ProcedureMenu>();
    ASSERT_EQ(procedure.CurrentProcedure(), menu);
    EXPECT_EQ(menu->SceneId, 1);
    EXPECT_EQ(menu->Greeting, "hello");
    EXPECT_EQ(menu->TokenValue, 42);
    framework.Frame(2);
    // Menu was entered in the first frame with its time at zero, so only the two later frames
    // count.
    EXPECT_NEAR(procedure.CurrentProcedureTime(), 2 * FrameworkTests::TestFramework::Dt, 1e-5);

    // Menu has two updates for three frames: the frame that entered it didn't update it as well.
    const std::vector<std::string> expected = {"Launch init",  "Menu init",  "Launch enter", "Launch update",
                                               "Launch leave", "Menu enter", "Menu update",  "Menu update"};
    EXPECT_EQ(g_Calls, expected);
    EXPECT_TRUE(procedure.HasProcedure<ProcedureMenu>());
    EXPECT_EQ(procedure.ProcedureCount(), 2);
}

TEST_F(ProcedureManagerTest, ShutdownLeavesTheCurrentProcedureThenDestroysEveryOne)
{
    procedure.StartProcedure<ProcedureMenu>();
    // Drops the init and enter notes, leaving only the shutdown to compare.
    g_Calls.clear();
    framework.Root.Shutdown();
    // Only Menu is left, as Launch was not current, but both are destroyed in the order they were
    // registered.
    const std::vector<std::string> expected = {"Menu leave shutdown", "Launch destroy", "Menu destroy"};
    EXPECT_EQ(g_Calls, expected);
    framework.Frame();
    EXPECT_EQ(g_Calls, expected); // no more updates
}

TEST_F(ProcedureManagerTest, TheApplicationsEndShutsTheProceduresDown)
{
    {
        FrameworkTests::TestFramework other;
        std::vector<std::unique_ptr<Framework::ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<ProcedureMenu>());
        other.Root.Procedure().Initialize(std::move(procedures));
        other.Root.Procedure().StartProcedure<ProcedureMenu>();
        // Cleared just before the block ends, so what follows comes from the destruction of this
        // second framework. The fixture's own framework is still alive at the comparison and adds
        // nothing.
        g_Calls.clear();
    }
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"Menu leave shutdown", "Menu destroy"}));
}
} // namespace
