#pragma once

#include <cstdint>

namespace Quorvane
{
// Which button of the result form the autopilot presses.
enum class ResultChoice : std::uint8_t
{
    Continue, // "Panel/GoOnBtn": the next level after a won run (it asks for a rewarded video)
    Restart,  // "Panel/RestartBtn"
    Return,   // "Panel/ReturnBtn": back to the menu
    Wait,     // touch nothing: the form stays up
};

// How a prompt (an advert offer, a revival offer, an unlock offer) is answered.
enum class PromptChoice : std::uint8_t
{
    Decline, // the cancel button, or sure when the prompt has none
    Accept,  // the sure button
    Wait,
};

// What the autopilot does, and how it plays. Plain data with working defaults.
struct AutopilotOptions
{
    ResultChoice OnWin = ResultChoice::Continue;
    ResultChoice OnLoss = ResultChoice::Restart;
    // A win goes back to the menu instead of OnWin while the store sells an outfit not owned that
    // the balance pays for (AutopilotMenus::WantsStore), so the store is visited before the next run.
    bool ShopAfterWin = false;
    // Once this many runs have begun (0: never), a win goes back to the menu too: the runs asked
    // for end where they started.
    int MenuAfterRuns = 0;
    // A continue that leaves the won form up this long (real seconds; no host answered the video
    // request) is given up for ContinueFallback.
    float ContinueTimeout = 5.0f;
    ResultChoice ContinueFallback = ResultChoice::Return;
    PromptChoice OnPrompt = PromptChoice::Decline;
    // The level the level select starts: 0 for the highest one that shows no lock. A locked one is
    // pressed (asking for its video) only when OnPrompt accepts; after ContinueTimeout without its
    // lock going, the highest open level is played instead.
    int MenuLevel = 0;
    // Once this level is open (0: never), the menu's survival button is pressed instead of start:
    // it asks for the survival video, and the answer enters the survival game. Pressed again only
    // after ContinueTimeout without an answer.
    int SurvivalAfterLevel = 0;
    // Real seconds a new form is looked at before a button on it is pressed, and between retries.
    float ReadDelay = 1.0f;
    float RetryInterval = 2.0f;

    // Fighting. Distances are from the fighter's feet to the edge of the target's body.
    float AttackReach = 1.3f;
    float SkillReach = 2.5f;
    float AttackFacing = 35.0f;  // degrees off the target at most when striking
    float AttackInterval = 0.3f; // seconds between taps of attack 1
    // Attack 1 is tapped twice, FollowUpInterval apart, then rests for ComboRest: two punches
    // without the third, whose shove would send the target out of reach.
    float FollowUpInterval = 0.2f;
    float ComboRest = 0.9f;
    float SkillInterval = 0.6f;  // seconds between two skill taps
    float Skill3Chance = 0.15f;  // per tap of attack 1
    float Skill3Interval = 3.0f; // seconds at least between two taps of skill 3

    // Moving.
    float LookAhead = 6.0f;      // metres of open way wanted on foot
    float FastLookAhead = 12.0f; // and in the fast form
    float JumpDistance = 1.6f;   // a low obstacle this close ahead is jumped
    float StuckSeconds = 1.0f;   // no progress for this long is being stuck
    float StuckDistance = 0.6f;  // metres that count as progress
    float DetourSeconds = 0.8f;  // the first detour; repeated ones last longer
    float ExploreCell = 12.0f;   // metres per cell of the map of visited places

    // The fast form (transformation 1) for long ways with nothing near.
    bool UseFastForm = true;
    float FastFormLeaveDistance = 18.0f; // a monster this near is fought on foot
};
} // namespace Quorvane
