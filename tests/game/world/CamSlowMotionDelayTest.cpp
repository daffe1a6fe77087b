/*
 * Checks the slow motion that CamSlow starts on the main camera: its time scale, its length in
 * real time, a restart, an early end and the case without a camera. The tests step a bare
 * Application by fixed frames and read the scale from its clock.
 */
#include "game/world/CamSlowMotionDelay.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/world/CamSlowMotionDelayUtility.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using Quorvane::CamSlowMotionDelay;
using Quorvane::CamSlowMotionDelayUtility;

// Real seconds per step; the time scale does not shorten it, so frame counts convert directly to
// real time.
constexpr float Frame = 1.0f / 60.0f;

struct CamSlowMotionDelayTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");

    CamSlowMotionDelayTest()
    {
        // The tag is what makes this the main camera, which CamSlow needs to find.
        cameraObject.SetTag(std::string(Camera::MainCameraTag));
        cameraObject.AddComponent<Camera>();
    }
};

TEST_F(CamSlowMotionDelayTest, ASlowMotionLastsItsDurationInRealTime)
{
    CamSlowMotionDelay* slow = CamSlowMotionDelayUtility::CamSlow(app, 2.0f);
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(cameraObject.GetComponent<CamSlowMotionDelay>(), slow);
    EXPECT_FLOAT_EQ(app.Time().TimeScale(), 0.2f);

    // 119 frames are 1.983 s, just short of the 2 s. Game time has meanwhile advanced by only
    // 1.983 * 0.2 = 0.397 s, so a duration counted in game time would end far later.
    app.RunFrames(119, Frame);
    EXPECT_FLOAT_EQ(app.Time().TimeScale(), 0.2f);
    EXPECT_NEAR(app.Time().GameTime(), 119 * Frame * 0.2, 1e-3);
    // Now 121 frames, or 2.017 s. Staying a frame away from the exact end on both sides keeps
    // float rounding out of the result.
    app.RunFrames(2, Frame);
    EXPECT_FLOAT_EQ(app.Time().TimeScale(), 1.0f);
    EXPECT_FALSE(slow->IsSlowMotion());
}

TEST_F(CamSlowMotionDelayTest, ASecondCallRestartsTheDuration)
{
    CamSlowMotionDelayUtility::CamSlow(app, 2.0f);
    app.RunFrames(60, Frame);
    CamSlowMotionDelay* slow = CamSlowMotionDelayUtility::CamSlow(app, 2.0f);
    // Only 1.83 s have passed since the second call, so the restarted slow motion still holds.
    app.RunFrames(110, Frame); // 2.83 s after the first call
    EXPECT_FLOAT_EQ(app.Time().TimeScale(), 0.2f);
    // 122 frames after the second call are 2.03 s, past the new end.
    app.RunFrames(12, Frame);
    EXPECT_FLOAT_EQ(app.Time().TimeScale(), 1.0f);
    std::vector<CamSlowMotionDelay*> all;
    cameraObject.GetComponents(all);
    // The second call reuses the component already on the camera and does not add another.
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front(), slow);
}

TEST_F(CamSlowMotionDelayTest, DeactivatingTheCameraEndsTheSlowMotion)
{
    CamSlowMotionDelayUtility::CamSlow(app, 2.0f);
    app.RunFrames(10, Frame);
    cameraObject.SetActive(false);
    // No frame runs in between, so the scale has to be restored by the deactivation itself.
    EXPECT_FLOAT_EQ(app.Time().TimeScale(), 1.0f);
}

TEST_F(CamSlowMotionDelayTest, WithoutAMainCameraNothingSlowsDown)
{
    // An inactive camera does not count as the main camera, though it keeps its tag.
    cameraObject.SetActive(false);
    LogCapture log;
    EXPECT_EQ(CamSlowMotionDelayUtility::CamSlow(app, 2.0f), nullptr);
    EXPECT_FLOAT_EQ(app.Time().TimeScale(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Slow motion needs a main camera; there is none."), 1);
}
} // namespace
