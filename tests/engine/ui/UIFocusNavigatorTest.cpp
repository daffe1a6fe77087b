/*
 * Moves a keyboard-style focus between controls and checks where it lands, how it changes a
 * focused slider and how the outline follows it. Each test puts controls on one canvas, hands that
 * canvas to the navigator as its root, and then navigates, steps or submits. The navigator reads
 * the live scene, so positions, active state and interactability decide the result, and its
 * outline is itself an object placed under the focused control.
 */
#include "engine/ui/UIFocusNavigator.h"

#include "engine/app/Application.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISlider.h"
#include "tests/engine/ui/UITestHelpers.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using namespace UITest;

// Buttons on one canvas, centred on the reference screen's centre (960, 540) unless moved.
struct UIFocusNavigatorTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("UI");
    GameObject& canvas = MakeCanvas(scene, "Canvas", 0);
    // Declared last because it is built from the application and its event system, and so it is
    // also destroyed before them.
    UIFocusNavigator navigator{app, *app.GetSubsystem<UIEventSystem>()};

    UIButton& Button(const std::string& name, Vec2 position)
    {
        return MakeImage(canvas, name, position, Vec2(100.0f, 60.0f)).AddComponent<UIButton>();
    }
    // Gives an empty string when nothing has the focus, so comparisons fail cleanly instead of
    // dereferencing null.
    std::string Focused() const
    {
        return navigator.Focused() != nullptr ? navigator.Focused()->GetGameObject().Name() : std::string();
    }
};

TEST_F(UIFocusNavigatorTest, TheNearestControlThatWayTakesTheFocusNeverOneBehindOrMostlyAside)
{
    Button("Start", Vec2(0.0f));
    Button("Right", Vec2(300.0f, 20.0f));
    Button("FarRight", Vec2(600.0f, 0.0f));
    Button("Up", Vec2(-150.0f, 400.0f));
    Button("UpAside", Vec2(-500.0f, 150.0f)); // more to the side than above
    Button("Hidden", Vec2(0.0f, -200.0f)).GetGameObject().SetActive(false);
    Button("Locked", Vec2(0.0f, -300.0f)).Interactable = false;
    navigator.SetRoot(&canvas);
    ASSERT_TRUE(navigator.Validate());
    ASSERT_EQ(Focused(), "Up"); // the first in reading order: the top row first

    struct Case
    {
        UINavigation Way;
        bool Moves;
        const char* Then;
    };
    // The steps form one walk: each starts where the one before ended, so their order matters, and
    // Then is the focus even when nothing moves. Down from "Up" skips "UpAside", which is 250
    // below but 350 aside, and takes "Start", 400 below and 150 aside. Right from "UpAside" also
    // takes "Start" (500 across, 150 down) over "Up" (350 across, 250 up), though "Up" is nearer
    // centre to centre, so distance alone does not decide.
    const Case cases[] = {
        {UINavigation::Down, true, "Start"},
        {UINavigation::Down, false, "Start"}, // hidden and locked skipped
        {UINavigation::Right, true, "Right"},
        {UINavigation::Right, true, "FarRight"},
        {UINavigation::Right, false, "FarRight"},
        {UINavigation::Left, true, "Right"},
        {UINavigation::Left, true, "Start"},
        {UINavigation::Left, true, "UpAside"},
        {UINavigation::Up, false, "UpAside"}, // "Up" lies more to the side than above
        {UINavigation::Right, true, "Start"},
        {UINavigation::Up, true, "Up"},
        {UINavigation::Next, true, "UpAside"},
        {UINavigation::Previous, true, "Up"},
        {UINavigation::Previous, true, "FarRight"}, // round the reading order
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(navigator.Navigate(c.Way), c.Moves) << c.Then;
        EXPECT_EQ(Focused(), c.Then);
    }
}

TEST_F(UIFocusNavigatorTest, ASliderStepsATenthOfItsRangeOrOneWholeNumber)
{
    struct Case
    {
        float Min, Max;
        bool Whole;
        float From;
        int Direction;
        float Expected;
    };
    // A step is a tenth of the range: 0.1 for 0 to 1, and 2 for -20 to 0, which takes -10 to -12.
    // Going down from 0.05 would give -0.05 and stops at 0.
    const Case cases[] = {
        {0.0f, 1.0f, false, 0.5f, 1, 0.6f},
        {0.0f, 1.0f, false, 0.05f, -1, 0.0f}, // kept in range
        {0.0f, 10.0f, true, 3.0f, 1, 4.0f},
        {-20.0f, 0.0f, false, -10.0f, -1, -12.0f},
    };
    GameObject& go = MakeImage(canvas, "Volume", Vec2(0.0f), Vec2(400.0f, 40.0f));
    auto& slider = go.AddComponent<UISlider>();
    std::vector<float> heard;
    slider.OnValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
    navigator.SetRoot(&canvas);
    ASSERT_TRUE(navigator.Focus(slider));
    for (const Case& c : cases)
    {
        // The range is set before the value, or -10 would be held to the previous case's 0 to 10.
        // The list is cleared last, so changes reported during this setup are not counted as the
        // step's.
        slider.SetRange(c.Min, c.Max);
        slider.SetWholeNumbers(c.Whole);
        slider.SetValue(c.From, false);
        heard.clear();
        EXPECT_TRUE(navigator.StepSlider(c.Direction));
        EXPECT_NEAR(slider.Value(), c.Expected, 1e-5f);
        ASSERT_EQ(heard.size(), 1u); // its listeners hear of it
        EXPECT_NEAR(heard[0], c.Expected, 1e-5f);
    }

    UIButton& button = Button("Mute", Vec2(0.0f, 200.0f));
    ASSERT_TRUE(navigator.Focus(button));
    EXPECT_FALSE(navigator.StepSlider(1)); // left and right move the focus instead
}

TEST_F(UIFocusNavigatorTest, TheFrameOutlinesTheFocusedControlAndCatchesNoPointer)
{
    UIButton& start = Button("Start", Vec2(0.0f));
    UIButton& store = Button("Store", Vec2(0.0f, -200.0f));
    GameObject& label = MakeImage(start.GetGameObject(), "Label", Vec2(0.0f), Vec2(80.0f, 40.0f));
    // With the label out of raycasts, the topmost hit at the button's centre is the button's own
    // image.
    label.GetComponent<UIImage>()->RaycastTarget = false;
    navigator.SetRoot(&canvas);
    ASSERT_TRUE(navigator.Focus(start));
    EXPECT_EQ(navigator.Frame(), nullptr); // not until a key shows it

    navigator.SetFrameVisible(true);
    GameObject* frame = navigator.Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->ActiveInHierarchy());
    Transform& parent = start.GetGameObject().GetTransform();
    // The last child is drawn on top, so the frame must come after the label.
    EXPECT_EQ(parent.GetChild(parent.ChildCount() - 1), &frame->GetTransform()); // over the label
    EXPECT_EQ(frame->GetComponentsInChildren<UIImage>().size(), 4u);
    // Its bar just outside the button catches nothing; the button's own centre is still the button.
    auto& events = *app.GetSubsystem<UIEventSystem>();
    // 30 is half the button's height of 60; adding the margin gives a point on the upper bar. Null
    // shows that the bar does not catch the pointer.
    EXPECT_EQ(events.Raycast(Vec2(960.0f, 540.0f + 30.0f + UIFocusNavigator::FrameMargin)), nullptr);
    int clicks = 0;
    start.OnClick.AddListener([&clicks] { ++clicks; });
    EXPECT_EQ(navigator.Submit(), UIClickResult::Delivered);
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(navigator.Navigate(UINavigation::Down));
    EXPECT_EQ(navigator.Frame(), frame); // the same outline, moved
    // There is one frame, moved under whichever control has the focus, so its parent tells which
    // control it outlines.
    EXPECT_EQ(frame->GetTransform().Parent(), &store.GetGameObject().GetTransform());
    navigator.SetFrameVisible(false);
    EXPECT_FALSE(frame->ActiveSelf());
}
} // namespace
