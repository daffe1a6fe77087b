/*
 * Drives a toggle, a slider and a button with simulated pointer input and checks their state,
 * their change events and their tint. The fixture gives each test a fresh application with one
 * canvas; its members are initialised in order, each from the one before. Input goes through
 * UIDriver or straight to the event system, so hit testing is part of what is tested.
 */
#include "engine/app/Application.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"
#include "tests/engine/ui/UITestHelpers.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;
using namespace UITest;

struct UIControlsTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("UI");
    GameObject& canvas = MakeCanvas(scene, "Canvas", 0);
};

TEST_F(UIControlsTest, AToggleFlipsOnClickAndReportsEachChange)
{
    GameObject& go = MakeImage(canvas, "Music", Vec2(0.0f), Vec2(100.0f));
    GameObject& check = MakeImage(go, "Checkmark", Vec2(0.0f), Vec2(50.0f));
    check.SetActive(false);
    auto& toggle = go.AddComponent<UIToggle>();
    std::vector<bool> changes;
    toggle.OnValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    UIDriver::Press(app, go);
    UIDriver::Press(app, go);
    // The second argument suppresses the listener: the value becomes true, but the list keeps just
    // the two changes made by the presses.
    toggle.SetIsOn(true, false); // silently
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(UIControlsTest, ASliderFollowsTheDraggingFingerWithinItsRange)
{
    GameObject& go = MakeImage(canvas, "Volume", Vec2(0.0f), Vec2(400.0f, 40.0f)); // x 760..1160
    auto& slider = go.AddComponent<UISlider>();
    slider.SetRange(0.0f, 10.0f);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.OnValueChanged.AddListener([&](float v) { values.push_back(v); });

    // Three steps of 180 pixels. The press at 860 is a quarter of the way, 2.5, which rounds to 3;
    // 1040 gives 280 / 400 × 10 = 7; 1220 is past the end and is held at 10. The last step leaves
    // the value at 10, so it is not reported again.
    UIDriver::DragFromTo(app, Vec2(860, 540), Vec2(1400, 540), 3); // 1040, 1220, 1400
    EXPECT_EQ(values, (std::vector<float>{3.0f, 7.0f, 10.0f}));
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
}

TEST_F(UIControlsTest, AButtonTintsItsImageByState)
{
    GameObject& go = MakeImage(canvas, "Start", Vec2(0.0f), Vec2(100.0f));
    auto& button = go.AddComponent<UIButton>();
    const UIImage& image = *go.GetComponent<UIImage>();
    app.Tick(1.0f / 60);
    EXPECT_EQ(image.Tint, button.Colors.Normal);

    PointerInput mouse;
    mouse.Phase = PointerPhase::Move;
    mouse.Position = Vec2(960, 540);
    app.GetSubsystem<UIEventSystem>()->Dispatch(mouse);
    EXPECT_EQ(image.Tint, button.Colors.Highlighted);
    mouse.Phase = PointerPhase::Down;
    app.GetSubsystem<UIEventSystem>()->Dispatch(mouse);
    EXPECT_EQ(image.Tint, button.Colors.Pressed);

    // The pointer is still held down on the button here, so Disabled has to win over Pressed.
    button.Interactable = false;
    app.Tick(1.0f / 60);
    EXPECT_EQ(image.Tint, button.Colors.Disabled);
}
} // namespace
