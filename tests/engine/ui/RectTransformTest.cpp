/*
 * Turns anchored UI rectangles into screen pixels and compares them with values worked out by
 * hand. A panel stretched over the canvas, with a child pinned to its corner, is measured at
 * several screen sizes, so the canvas scale, the stretch and the child's anchoring are tested as
 * one chain. The other tests cover the object's own scale, which also decides whether it can be
 * clicked, and a rectangle with no canvas above it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/app/Application.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILayout.h"
#include "tests/engine/ui/UITestHelpers.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using namespace UITest;

struct StretchCase
{
    Vec2 Screen;
    UIRect Panel;  // stretched over the canvas inside the 48-unit safe margin
    UIRect Corner; // 200 × 200 units in the panel's bottom-left corner
};

class RectTransformStretch : public ::testing::TestWithParam<StretchCase>
{
};

// The tolerance is needed because expected values such as 165.333 are rounded thirds.
void ExpectRect(const UIRect& actual, const UIRect& expected)
{
    EXPECT_NEAR(actual.Min.x, expected.Min.x, 0.01f);
    EXPECT_NEAR(actual.Min.y, expected.Min.y, 0.01f);
    EXPECT_NEAR(actual.Max.x, expected.Max.x, 0.01f);
    EXPECT_NEAR(actual.Max.y, expected.Max.y, 0.01f);
}

TEST_P(RectTransformStretch, StretchedRectsFollowTheScreenThroughTheCanvasScale)
{
    const StretchCase& c = GetParam();
    Application app;
    Scene& scene = app.CreateScene("UI");
    GameObject& canvas = MakeCanvas(scene, "Canvas", 0);
    GameObject& panel = scene.CreateGameObject("Panel", &canvas.GetTransform());
    auto& panelRect = panel.AddComponent<RectTransform>();
    panelRect.StretchOverParent();
    // On a stretched rect the size delta is added to the parent's size, so -96 leaves 48 units
    // free on each side: 1920 - 96 = 1824 wide, from 48 to 1872.
    panelRect.SizeDelta = Vec2(-2.0f * Canvas::SafeMargin);
    GameObject& corner = MakeImage(panel, "Corner", Vec2(0.0f), Vec2(200.0f), Vec2(0.0f));
    // With the pivot at its own bottom-left the square grows up and right from the panel's corner;
    // a centred pivot would push half of it outside.
    corner.GetComponent<RectTransform>()->Pivot = Vec2(0.0f);

    ExpectRect(panelRect.ScreenRect(c.Screen), c.Panel);
    ExpectRect(corner.GetComponent<RectTransform>()->ScreenRect(c.Screen), c.Corner);
}

// The scale is the smaller of width / 1920 and height / 1080. 2400 × 1080 gives min(1.25, 1) = 1,
// and 1024 × 768 gives min(0.533, 0.711) = 0.533, which turns 48 into 25.6 and 248 into 132.267.
INSTANTIATE_TEST_SUITE_P(
    Screens, RectTransformStretch,
    ::testing::Values(
        // the reference resolution: one unit is one pixel
        StretchCase{{1920, 1080}, {{48, 48}, {1872, 1032}}, {{48, 48}, {248, 248}}},
        // a smaller 16:9 window scales everything by 2/3
        StretchCase{{1280, 720}, {{32, 32}, {1248, 688}}, {{32, 32}, {165.333f, 165.333f}}},
        // a wider phone keeps the height: the canvas grows sideways
        StretchCase{{2400, 1080}, {{48, 48}, {2352, 1032}}, {{48, 48}, {248, 248}}},
        // a 4:3 tablet fits the width: scale 1024/1920, the canvas grows upwards
        StretchCase{
            {1024, 768}, {{25.6f, 25.6f}, {998.4f, 742.4f}}, {{25.6f, 25.6f}, {132.267f, 132.267f}}}));

TEST(RectTransform, LocalScaleShrinksTheRectAboutItsPivotAndZeroHidesIt)
{
    Application app;
    Scene& scene = app.CreateScene("UI");
    GameObject& canvas = MakeCanvas(scene, "Canvas", 0);
    GameObject& button = MakeImage(canvas, "JumpBtn", Vec2(100.0f, 0.0f), Vec2(200.0f));
    const Vec2 screen(1920, 1080);

    // The pivot is at 960 + 100 = 1060 across and 540 up; half of 200 units is 100, so the rect
    // reaches 50 to each side of it.
    button.GetTransform().SetLocalScale(Vec3(0.5f));
    ExpectRect(button.GetComponent<RectTransform>()->ScreenRect(screen), UIRect{{1010, 490}, {1110, 590}});

    button.GetTransform().SetLocalScale(Vec3(0.0f));
    EXPECT_TRUE(button.GetComponent<RectTransform>()->ScreenRect(screen).IsEmpty());
    EXPECT_EQ(app.GetSubsystem<UIEventSystem>()->Click(button), UIClickResult::NotVisible);
    // The point is the button's pivot, where it would be hit at a scale above zero.
    EXPECT_EQ(app.GetSubsystem<UIEventSystem>()->Raycast(Vec2(1060, 540)), nullptr);
}

TEST(RectTransform, ObjectsOutsideACanvasHaveNoScreenRect)
{
    Application app;
    Scene& scene = app.CreateScene("UI");
    GameObject& loose = scene.CreateGameObject("Loose");
    EXPECT_TRUE(loose.AddComponent<RectTransform>().ScreenRect(Vec2(1920, 1080)).IsEmpty());
}
} // namespace
