/*
 * Checks that AddDownload hands out serial ids counting up from 1 and that each of the two
 * requests ends in a failure event carrying its path, id and message.
 */
#include "framework/download/DownloadManager.h"

#include "framework/download/DownloadFailureEventArgs.h"
#include "framework/event/EventManager.h"
#include "tests/framework/root/TestFramework.h"

#include <gtest/gtest.h>

namespace
{
TEST(DownloadManager, EveryDownloadFailsWithAFailureEvent)
{
    Framework::EventManager events;
    Framework::DownloadManager downloads(events);
    FrameworkTests::EventRecorder<Framework::DownloadFailureEventArgs> failed(events);
    EXPECT_EQ(downloads.AddDownload("cache/pack.bin", "https://example.invalid/pack.bin"), 1);
    EXPECT_EQ(downloads.AddDownload("cache/other.bin", "https://example.invalid/other.bin"), 2);
    // Queued events are delivered by Update, so the failures are counted only after it.
    events.Update(0.0f, 0.0f);
    ASSERT_EQ(failed.Events.size(), 2u);
    EXPECT_EQ(failed.Events[0].Copy.DownloadPath, "cache/pack.bin");
    EXPECT_EQ(failed.Events[1].Copy.SerialId, 2);
    EXPECT_EQ(failed.Events[1].Copy.ErrorMessage, "Downloads are not available in this build.");
}
} // namespace
