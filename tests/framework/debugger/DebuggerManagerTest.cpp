/*
 * Checks that the manager keeps windows in the order they were registered, refuses a repeated path
 * or an empty callback, and runs a window's callback when DrawWindow names it.
 */
#include "framework/debugger/DebuggerManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
TEST(DebuggerManager, WindowsAreRegisteredOnceSelectedAndDrawn)
{
    Framework::DebuggerManager debugger;
    std::vector<std::string> drawn;
    EXPECT_FALSE(debugger.ActiveWindow());
    debugger.SetActiveWindow(true);
    EXPECT_TRUE(debugger.ActiveWindow());

    EXPECT_TRUE(debugger.RegisterDebuggerWindow("Profiler/Memory", [&] { drawn.push_back("memory"); }));
    EXPECT_TRUE(debugger.RegisterDebuggerWindow("Language", [&] { drawn.push_back("language"); }));
    EXPECT_FALSE(debugger.RegisterDebuggerWindow("Language", [&] {}));
    EXPECT_FALSE(debugger.RegisterDebuggerWindow("Empty", {}));
    // Two of the four registrations were refused, so two windows remain. Index 0 holds the one
    // registered first, although "Language" would sort before it.
    ASSERT_EQ(debugger.WindowCount(), 2);
    EXPECT_EQ(debugger.Windows()[0].Path, "Profiler/Memory");

    EXPECT_TRUE(debugger.SelectDebuggerWindow("Language"));
    EXPECT_FALSE(debugger.SelectDebuggerWindow("Nope"));
    EXPECT_EQ(debugger.SelectedWindow(), "Language");
    EXPECT_TRUE(debugger.DrawWindow(debugger.SelectedWindow()));
    EXPECT_EQ(drawn, std::vector<std::string>{"language"});

    // Removing the selected window also empties the selection, so no stale path is left to draw.
    EXPECT_TRUE(debugger.UnregisterDebuggerWindow("Language"));
    EXPECT_TRUE(debugger.SelectedWindow().empty());
    EXPECT_FALSE(debugger.DrawWindow("Language"));
}
} // namespace
