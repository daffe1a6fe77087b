/*
 * Adds one web request and checks that the failure comes back as an event, not from the call
 * itself. The recorder is set up before the request, the failure waits in the event manager's
 * queue, and one update delivers it with the request's id, address, message and user data; one
 * warning is logged too.
 */
#include "framework/webrequest/WebRequestManager.h"

#include "engine/core/Log.h"
#include "framework/event/EventManager.h"
#include "framework/webrequest/WebRequestFailureEventArgs.h"
#include "tests/framework/root/TestFramework.h"

#include <gtest/gtest.h>

namespace
{
TEST(WebRequestManager, EveryRequestFailsWithAFailureEventCarryingItsUserData)
{
    Engine::LogCapture log;
    Framework::EventManager events;
    Framework::WebRequestManager webRequests(events);
    FrameworkTests::EventRecorder<Framework::WebRequestFailureEventArgs> failed(events);
    auto data = std::make_shared<Engine::Object>();

    const int serialId = webRequests.AddWebRequest("https://example.invalid/version", {}, {}, 0, data);
    EXPECT_EQ(serialId, 1);
    EXPECT_TRUE(failed.Events.empty()); // queued
    events.Update(0.0f, 0.0f);
    // An ASSERT, because the checks below index Events[0] and must not run on an empty list.
    ASSERT_EQ(failed.Events.size(), 1u);
    EXPECT_EQ(failed.Events[0].Sender, &webRequests);
    EXPECT_EQ(failed.Events[0].Copy.SerialId, 1);
    EXPECT_EQ(failed.Events[0].Copy.WebRequestUri, "https://example.invalid/version");
    EXPECT_EQ(failed.Events[0].Copy.ErrorMessage, "Web requests are not available in this build.");
    EXPECT_TRUE(failed.Events[0].Copy.UserData.Refers(data.get()));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "Web request '1' to 'https://example.invalid/version' failed: Web "
                        "requests are not available in this build."),
              1);
}
} // namespace
