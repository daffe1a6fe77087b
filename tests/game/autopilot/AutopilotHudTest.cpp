#include "engine/ui/UIImage.h"
#include "game/autopilot/Autopilot.h"
#include "tests/game/autopilot/AutopilotStandIn.h"

namespace
{
using namespace AutopilotTests;
using Quorvane::Autopilot;
using Quorvane::AutopilotScreen;
using Quorvane::HudControl;

struct AutopilotReading : StandIn
{
    GameObject& Text(GameObject& parent, const std::string& name, const std::string& text)
    {
        GameObject& go = Group(parent, name);
        go.AddComponent<UIText>().SetText(text);
        return go;
    }

    // The predicate never holds, so RunUntil spends all its frames; this lets time pass without
    // waiting for an event.
    void Seconds(float seconds)
    {
        RunUntil(seconds, [] { return false; });
    }
};

TEST_F(AutopilotReading, ReadsTheTimerTheHealthAndTheBannerAsShown)
{
    Text(hud, "TimeText", "2:05");
    Text(Group(hud, "HpBar"), "HpText", "500/350"); // the maximum first
    GameObject& banner = Group(hud, "Tooltip");
    Text(banner, "Text", "防御增加300%.");
    banner.SetActive(false);
    MakeTarget(Vec3(0.0f, 0.0f, 20.0f));
    Autopilot& pilot = Autopilot::Attach(app);

    Seconds(0.5f);
    // "2:05" is read as minutes and seconds: 2 * 60 + 5 = 125.
    EXPECT_FLOAT_EQ(pilot.Stats().TimeLeft, 125.0f);
    EXPECT_EQ(pilot.Stats().Health, 350);
    EXPECT_EQ(pilot.Stats().MaxHealth, 500);
    EXPECT_TRUE(pilot.Stats().LastTooltip.empty()); // the banner is hidden
    banner.SetActive(true);
    Seconds(0.1f);
    EXPECT_EQ(pilot.Stats().LastTooltip, "防御增加300%.");
    EXPECT_EQ(pilot.Hud().Tooltip(), "防御增加300%.");
}

TEST_F(AutopilotReading, SkillsArePressedOnlyWhileTheirOverlaysAreClearAndTheyAreUnlocked)
{
    GameObject& skill1 = Group(normalButtons, "Skill1");
    TouchButton& button = MakeButton(skill1, "Btn", Vec2(-620.0f, 200.0f));
    GameObject& overlay =
        UITest::MakeImage(skill1, "Cd", Vec2(-620.0f, 200.0f), Vec2(160.0f), Vec2(1.0f, 0.0f));
    auto* dim = overlay.GetComponent<UIImage>();
    dim->SetFillAmount(1.0f); // cooling down: filled, and it catches touches
    GameObject& unlock =
        UITest::MakeImage(skill1, "Unlock", Vec2(-620.0f, 200.0f), Vec2(160.0f), Vec2(1.0f, 0.0f));
    unlock.SetActive(false);
    int skills = 0;
    button.OnDown.AddListener([&] { ++skills; });
    MakeTarget(Vec3(0.0f, 0.0f, 6.0f));
    Autopilot& pilot = Autopilot::Attach(app);

    // Two attacks show that the pilot is in reach and pressing, so the zero count for the skill
    // comes from the overlay and not from an idle pilot.
    ASSERT_TRUE(RunUntil(5.0f, [&] { return attacks >= 2; }));
    EXPECT_TRUE(pilot.Hud().IsCooling(HudControl::Skill1));
    EXPECT_EQ(pilot.Hud().Record(HudControl::Skill1).Pressed, 0);

    dim->SetFillAmount(0.0f);
    dim->RaycastTarget = false;
    ASSERT_TRUE(RunUntil(2.0f, [&] { return skills >= 1; }));
    EXPECT_EQ(pilot.Hud().Record(HudControl::Skill1).Delivered, skills);

    // A locked skill shows its unlock control over the button: pressing would ask for a video.
    unlock.SetActive(true);
    // The skill was already pressed above, so the count is compared with this value rather than
    // with zero.
    const int before = pilot.Hud().Record(HudControl::Skill1).Pressed;
    Seconds(2.0f);
    EXPECT_TRUE(pilot.Hud().IsLocked(HudControl::Skill1));
    EXPECT_EQ(pilot.Hud().Record(HudControl::Skill1).Pressed, before);
}

TEST_F(AutopilotReading, AShrunkenJumpButtonIsNotOnScreen)
{
    Autopilot& pilot = Autopilot::Attach(app);
    Seconds(0.3f);
    ASSERT_TRUE(pilot.Hud().IsShown(AutopilotScreen::Hud));
    EXPECT_TRUE(pilot.Hud().IsShown(HudControl::Jump));
    jump.GetTransform().SetLocalScale(Vec3(0.0f)); // flight: the game shrinks it away
    // No frame runs between the scaling and this check, so IsShown has to answer from the
    // transform as it is now.
    EXPECT_FALSE(pilot.Hud().IsShown(HudControl::Jump));
    EXPECT_FALSE(pilot.Hud().IsShown(HudControl::Skill2)); // not laid out here at all
}
} // namespace
