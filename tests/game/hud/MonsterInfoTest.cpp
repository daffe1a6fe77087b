/*
 * Builds the monster panel in a real scene and drives it through its public calls. Show fills the
 * name, health text, bar and portrait and turns the panel on. After that, the application's frames
 * run the timer that turns it off again unless Hide does so first.
 */
#include "game/hud/MonsterInfo.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

constexpr float Frame = 1.0f / 60.0f;

struct MonsterInfoTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("Main");
    GameObject& panel = scene.CreateGameObject("MonsterInfo");
    UIText& name = scene.CreateGameObject("Name", &panel.GetTransform()).AddComponent<UIText>();
    UIText& hp = scene.CreateGameObject("Hp", &panel.GetTransform()).AddComponent<UIText>();
    UIImage& bar = scene.CreateGameObject("Bar", &panel.GetTransform()).AddComponent<UIImage>();
    UIImage& head = scene.CreateGameObject("Head", &panel.GetTransform()).AddComponent<UIImage>();
    MonsterInfo& info = panel.AddComponent<MonsterInfo>();

    MonsterInfoTest()
    {
        info.MonsterNameText = &name;
        info.HpContentText = &hp;
        info.MonsterHpBar = &bar;
        info.Head = &head;
        // The panel starts inactive, so a test that finds it active knows that Show turned it on.
        panel.SetActive(false);
    }
};

TEST_F(MonsterInfoTest, AReportFillsAndShowsThePanel)
{
    auto portrait = std::make_shared<Sprite>();
    info.Show("Brawler", 0.25f, "25/100", portrait);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(info.IsShow());
    EXPECT_EQ(name.Text(), "Brawler");
    EXPECT_EQ(hp.Text(), "25/100");
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f);
    EXPECT_EQ(head.Sprite, portrait);
}

TEST_F(MonsterInfoTest, ThePanelHidesOneSecondAfterTheLastReport)
{
    info.Show("Brawler", 0.5f, "50/100", nullptr);
    app.RunFrames(30, Frame);
    // The second report comes 0.5 s after the first. After 59 more frames the first is about 1.48
    // s old and the second 0.98 s, so the panel is still up only if Show restarted the timer.
    info.Show("Striker", 0.8f, "80/100", nullptr);
    app.RunFrames(59, Frame);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(name.Text(), "Striker");
    // This makes 61 frames since the last report, about 1.02 s. The extra frame keeps rounding in
    // the summed frame times from deciding the result.
    app.RunFrames(2, Frame);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(info.IsShow());
    EXPECT_FLOAT_EQ(info.Timer(), 0.0f);
}

TEST_F(MonsterInfoTest, HideTakesThePanelDownAtOnce)
{
    info.Show("Brawler", 0.5f, "50/100", nullptr);
    info.Hide();
    EXPECT_FALSE(panel.ActiveSelf());
}
} // namespace
