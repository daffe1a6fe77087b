#include "game/autopilot/Autopilot.h"
#include "tests/game/autopilot/AutopilotStandIn.h"

#include <algorithm>
#include <vector>

namespace
{
using namespace AutopilotTests;
using Quorvane::Autopilot;
using Quorvane::AutopilotOptions;
using Quorvane::PromptChoice;
using Quorvane::ResultChoice;

// A form over the stand-in run, laid out with the game's paths; its buttons write their names to
// `clicks` and close the form unless told to stay.
struct AutopilotForms : StandIn
{
    std::vector<std::string> clicks;

    GameObject& MakeForm(const std::string& name, const std::string& headline,
                         const std::string& headlinePath,
                         std::initializer_list<std::pair<std::string, bool>> buttons)
    {
        GameObject& form = UITest::MakeCanvas(scene, name, 10);
        GameObject& panel = Group(form, "Panel");
        GameObject& text = Group(panel, headlinePath);
        text.AddComponent<UIText>().SetText(headline);
        float x = -400.0f;
        for (const auto& [button, closes] : buttons)
        {
            GameObject& go = UITest::MakeImage(panel, button, Vec2(x, -200.0f), Vec2(240.0f, 100.0f));
            x += 400.0f;
            // Name and flag are copied, as the loop variables end with each pass. The form is held
            // by reference, so its buttons must not be pressed after it is destroyed.
            go.AddComponent<UIButton>().OnClick.AddListener(
                [this, &form, name = button, closes = closes]
                {
                    clicks.push_back(name);
                    if (closes)
                    {
                        form.SetActive(false);
                    }
                });
        }
        return form;
    }

    GameObject& MakeResult(const std::string& headline, bool continueCloses = true)
    {
        return MakeForm("ResultForm", headline, "TooltipText",
                        {{"GoOnBtn", continueCloses}, {"RestartBtn", true}, {"ReturnBtn", true}});
    }

    void Seconds(float seconds)
    {
        // The condition is never met, so the run lasts the full time.
        RunUntil(seconds, [] { return false; });
    }
};

// Wins and Losses are what this one form adds to the statistics. The paused headline adds nothing
// and is answered with GoOnBtn although both choices say Return.
struct ResultCase
{
    const char* Headline;
    ResultChoice OnWin;
    ResultChoice OnLoss;
    const char* Pressed;
    int Wins;
    int Losses;
};

TEST_F(AutopilotForms, TheResultFormIsReadThenAnsweredAsAsked)
{
    const ResultCase cases[] = {
        {"游戏成功啦！", ResultChoice::Restart, ResultChoice::Return, "RestartBtn", 1, 0},
        {"游戏成功啦！", ResultChoice::Return, ResultChoice::Restart, "ReturnBtn", 1, 0},
        {"游戏失败！", ResultChoice::Continue, ResultChoice::Restart, "RestartBtn", 0, 1},
        {"游戏失败！", ResultChoice::Continue, ResultChoice::Return, "ReturnBtn", 0, 1},
        {"游戏暂停中...", ResultChoice::Return, ResultChoice::Return, "GoOnBtn", 0, 0},
    };
    AutopilotOptions options;
    Autopilot& pilot = Autopilot::Attach(app, options);
    int wins = 0;
    int losses = 0;
    for (const ResultCase& c : cases)
    {
        clicks.clear();
        options.OnWin = c.OnWin;
        options.OnLoss = c.OnLoss;
        // Attaching again passes on the new options. The checks keep using the reference from the
        // first call, so the pilot and its totals must survive this.
        Autopilot::Attach(app, options);
        GameObject& form = MakeResult(c.Headline);
        // Nothing may be pressed by 0.9 seconds and the answer must be in by 1.4, so the reading
        // delay lies between the two.
        Seconds(0.9f);
        EXPECT_TRUE(clicks.empty()) << "pressed before reading " << c.Headline;
        EXPECT_EQ(pilot.CurrentMode(), Autopilot::Mode::Result);
        Seconds(0.5f);
        EXPECT_EQ(clicks, std::vector<std::string>{c.Pressed}) << c.Headline;
        EXPECT_FALSE(form.ActiveSelf());
        wins += c.Wins;
        losses += c.Losses;
        EXPECT_EQ(pilot.Stats().Wins, wins);
        EXPECT_EQ(pilot.Stats().Losses, losses);
        app.DestroyImmediate(form);
        Seconds(0.1f);
    }
    // The last case showed the pause headline, which is not recorded, so the one from the fourth
    // case remains.
    EXPECT_EQ(pilot.Stats().LastHeadline, "游戏失败！");
}

TEST_F(AutopilotForms, AContinueThatGoesUnansweredFallsBackAfterItsTimeout)
{
    AutopilotOptions options;
    options.OnWin = ResultChoice::Continue;
    options.ContinueFallback = ResultChoice::Return;
    Autopilot& pilot = Autopilot::Attach(app, options);
    MakeResult("游戏成功啦！", false); // no host answers the video, so the form stays

    Seconds(1.5f);
    EXPECT_EQ(clicks, std::vector<std::string>{"GoOnBtn"});
    // The first press did not close the form. After the timeout the fallback is pressed exactly
    // once, and the win is still counted once.
    Seconds(options.ContinueTimeout + 0.2f);
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back(), "ReturnBtn");
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "ReturnBtn"), 1);
    EXPECT_EQ(pilot.Stats().Wins, 1);
}

TEST_F(AutopilotForms, WaitingLeavesTheResultFormAlone)
{
    AutopilotOptions options;
    options.OnLoss = ResultChoice::Wait;
    Autopilot::Attach(app, options);
    MakeResult("游戏失败！");
    // Far longer than the 1.5 seconds by which the other tests expect an answer.
    Seconds(4.0f);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(AutopilotForms, PromptsAreDeclinedWithCancelOrAnsweredWithSureWhenThatIsAll)
{
    // Gives the pilot something to steer towards, so that the stick is away from zero before the
    // prompt appears.
    MakeTarget(Vec3(0.0f, 0.0f, 20.0f));
    Autopilot& pilot = Autopilot::Attach(app);
    Seconds(0.5f);
    EXPECT_NE(joystick.Deflection(), Vec2(0.0f));

    GameObject& offer =
        MakeForm("TipsSmallForm", "再给我一次机会！", "TipsText", {{"SureBtn", true}, {"CancelBtn", true}});
    Seconds(0.2f);
    EXPECT_EQ(pilot.CurrentMode(), Autopilot::Mode::Prompt);
    EXPECT_EQ(joystick.Deflection(), Vec2(0.0f)); // hands off the stick while reading
    Seconds(1.3f);
    EXPECT_EQ(clicks, std::vector<std::string>{"CancelBtn"});
    app.DestroyImmediate(offer);

    clicks.clear();
    MakeForm("TipsForm", "提示", "TipsText", {{"SureBtn", true}});
    Seconds(1.5f);
    EXPECT_EQ(clicks, std::vector<std::string>{"SureBtn"});
    Seconds(0.5f);
    EXPECT_EQ(pilot.CurrentMode(), Autopilot::Mode::Hunting); // back to the run
}

TEST_F(AutopilotForms, APromptAnsweredWithAcceptPressesSure)
{
    AutopilotOptions options;
    options.OnPrompt = PromptChoice::Accept;
    Autopilot::Attach(app, options);
    // The same two buttons as in the test above; the option alone turns CancelBtn into SureBtn.
    MakeForm("TipsSmallForm", "免费获取空投道具?", "TipsText", {{"SureBtn", true}, {"CancelBtn", true}});
    Seconds(1.5f);
    EXPECT_EQ(clicks, std::vector<std::string>{"SureBtn"});
}
} // namespace
