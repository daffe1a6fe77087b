#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Behaviour.h"
#include "game/autopilot/AutopilotHud.h"
#include "game/autopilot/AutopilotMenus.h"
#include "game/autopilot/AutopilotOptions.h"
#include "game/autopilot/AutopilotSight.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Application;
}

namespace Quorvane
{
// What the autopilot has done so far, for the runner's progress line and for tests.
struct AutopilotStats
{
    int Runs = 0;   // times the in-game controls came up
    int Wins = 0;   // result forms read as won ("游戏成功啦！")
    int Losses = 0; // result forms read as lost ("游戏失败！")
    int Stucks = 0;
    int Detours = 0;
    std::string LastHeadline; // of the last result form read
    std::string LastTooltip;  // the last text the HUD's banner showed
    int Health = -1;          // the HUD's health numbers as last read; -1 before any
    int MaxHealth = -1;
    float RunSeconds = 0.0f;     // game seconds the current (or last) run has been played
    float TimeLeft = -1.0f;      // the HUD's timer as last read, seconds; -1 before any
    float TimeLeftAtEnd = -1.0f; // the timer as last read before the last result form
    float RunSecondsAtEnd = 0.0f;
    int HeldBlows = 0;    // frames a blow waited for a civilian to walk clear
    int SkyShakeOffs = 0; // times it came down out of a sky monster's reach
};

// Plays the game as a person at the screen would, touching only the HUD's controls and the
// buttons of the forms on screen, and reading only what is shown: the fighter the camera follows,
// the monsters in the main camera's view, the minimap's monster markers, the HUD's timer, health,
// banner and cooldown overlays, the result form's headline. It never calls game code.
//
// Each frame (its Update): a prompt on screen is answered (Options.OnPrompt); a result form is
// read and its button pressed (Options.OnWin / OnLoss, a win back to the menu instead when
// Options.ShopAfterWin and the store has something to buy; a pause is resumed); otherwise, while the
// HUD is up and the game runs, it goes first for a pickup shown on the minimap (what a boss's hint
// tells the player to do; one in sight it gets no nearer to for a while is left), then steers
// the joystick towards the nearest monster in view (a boss only once no ordinary monster is about;
// one it gets no nearer to for a while is left), or the nearest monster marker (one pinned to the minimap's
// edge gives a direction; the bearings it showed as the fighter moved tell roughly how far its monster is, so
// the nearest of those is followed, until it is gone or another is clearly nearer), or where a monster was
// last seen, or unexplored parts of the city. Ten times a second it looks along 24 directions and takes the
// one that is open furthest towards the goal, preferring open streets, little turning and places not yet
// visited, and never a way into water; it jumps over low things, and when stuck (no progress for about a
// second) it jumps and turns away for a while. Next to a monster it faces it and strikes: attack 1
// repeatedly, skills 1 and 2 while their overlays are clear and they are not locked, skill 3 now and then
// (not on a boss; a boss gets two punches at a time while the fighter is healthy, so the third one's shove
// does not send it out of reach); no blow is struck while a civilian stands where it would land. It takes the
// fast form (transformation 1) while the goal is far, nothing is near and no water is ahead, and leaves it to
// fight or when stuck; it never drives on while coming round towards water close by. Sky monsters
// (their markers ride high above the streets) are not hunted: they do not count towards a win, and
// they go only for a fighter high in flight, which the autopilot never takes up there itself
// (transformation 2 is not touched; the fast form keeps to the streets). Should the fighter be high
// in flight anyway with one about, it holds to the down button of flight until it is well below
// their notice, shaking it off, and plays on from there.
//
// Between runs (AutopilotMenus) it presses the main menu's start, picks a level on the level select
// (Options.MenuLevel) and enters it. Transformation 2, the up button of flight and the pause button are never
// touched.
//
// Deterministic: its chance comes from a source of its own, seeded from the run's seed, so the game's
// random source is drawn only by the game and a recorded run replays without the autopilot. Timers
// for the forms run on real time (a paused game still gets its pause form answered); play runs on
// game time.
//
// Ownership: a behaviour owned by its object. Attach makes an object "Autopilot" in the
// don't-destroy scene that carries it, so it outlives scene changes; the runner calls it once:
//   Quorvane::Autopilot::Attach(app, options);
// Disabling or destroying it lets go of the joystick.
class Autopilot final : public Engine::Behaviour
{
  public:
    static constexpr std::string_view ObjectName = "Autopilot";
    static constexpr std::string_view WonHeadline = "游戏成功啦！";
    static constexpr std::string_view LostHeadline = "游戏失败！";
    static constexpr std::string_view PausedHeadline = "游戏暂停中...";

    enum class Mode : std::uint8_t
    {
        Idle,       // nothing to play
        Hunting,    // going for a monster it knows of
        Fighting,   // a monster in reach
        Exploring,  // nothing known: wandering towards places not yet seen
        Collecting, // going for a pickup shown on the minimap
        Result,     // reading or answering the result form
        Prompt,     // reading or answering a prompt
        Menu,       // on the main menu or the level select, starting a run
    };

    // The object "Autopilot" in the don't-destroy scene with a new Autopilot (an existing one is
    // given the options and returned).
    static Autopilot& Attach(Engine::Application& app, const AutopilotOptions& options = {});
    // The attached autopilot, or null.
    static Autopilot* Find(Engine::Application& app);

    AutopilotOptions Options;

    // What it went for in its last frame of play: the point (a monster, a marker, a place to explore)
    // and the way it chose to get there.
    struct Intent
    {
        Engine::Vec3 Goal{0.0f};
        Engine::Vec3 Heading{0.0f};
        bool Avoiding = false;  // the way straight there was not open
        bool Detouring = false; // turned away after being stuck
    };

    Mode CurrentMode() const { return m_Mode; }
    const Intent& LastIntent() const { return m_Intent; }
    const AutopilotStats& Stats() const { return m_Stats; }
    const AutopilotHud& Hud() const { return *m_Hud; }
    const AutopilotSight& Sight() const { return *m_Sight; }
    const AutopilotMenus& Menus() const { return *m_Menus; }

    Autopilot();
    ~Autopilot() override;

    void Update() override;
    void OnDisable() override;

  protected:
    void OnAddedToObject() override;

  private:
    enum class TargetKind : std::uint8_t
    {
        None,
        Monster,    // on screen
        NearMarker, // a marker riding on its monster
        FarMarker,  // a marker pinned to the minimap's edge: only the direction is known
        Remembered, // where a monster was last seen, for a while after it went out of view
        Pickup,     // a pickup's icon riding on it
        FarPickup,  // a pickup's icon pinned to the minimap's edge
    };
    struct Target
    {
        TargetKind Kind = TargetKind::None;
        Engine::Vec3 Position{0.0f};
        float Radius = 0.6f;
        bool Boss = false;
        // A monster whose place is known: one to strike.
        bool Precise() const { return Kind == TargetKind::Monster || Kind == TargetKind::NearMarker; }
        bool IsPickup() const { return Kind == TargetKind::Pickup || Kind == TargetKind::FarPickup; }
        // Known only by a direction.
        bool Far() const { return Kind == TargetKind::FarMarker || Kind == TargetKind::FarPickup; }
    };
    struct Sample
    {
        Engine::Vec3 Position{0.0f};
        float Drive = 0.0f;
    };
    // The lines of sight to one marker at the minimap's edge, gathered as the fighter moves: where
    // they cross is about where its monster stands (a player judges the far ones by how slowly
    // they drift round the edge).
    struct Bearings
    {
        const Engine::Transform* Identity = nullptr; // as in AutopilotSight::Marker; not to dereference
        float Axx = 0.0f;
        float Axz = 0.0f;
        float Azz = 0.0f;
        float Bx = 0.0f;
        float Bz = 0.0f;
        float LastSample = -1.0e9f;
    };
    static constexpr int SampleCount = 5; // one every 0.25 s: the last second
    static constexpr int GridSize = 64;

    void Play(float gameDt);
    void AnswerResult();
    void AnswerPrompt();
    void StartRun();
    Target ChooseTarget(const Engine::Vec3& position, const Engine::Vec3& facing);
    // Gives up a monster the fighter does not get nearer to (see GiveUpSeconds).
    void TrackProgress(const Target& target, float gap);
    bool ChoosePickup(const Engine::Vec3& position, const Engine::Vec3& facing, Target& target);
    // Gives up a pickup in sight the fighter does not get nearer to (see PickupGiveUpSeconds); true
    // when it is given up now.
    bool GivesUpPickup(const AutopilotSight::Marker& pickup, float distance);
    void DecayBearings();
    void TrackBearings(const std::vector<AutopilotSight::Marker>& markers);
    // Where the monster of an edge marker stands by its bearings; false while they do not tell.
    bool EstimatePlace(const AutopilotSight::Marker& marker, Engine::Vec3& place) const;
    // The best of the markers at the minimap's edge by their bearings, or null; `followed` is kept
    // unless another is clearly nearer, `skipped` (an identity) is never taken.
    const AutopilotSight::Marker* ChooseFarMarker(const std::vector<AutopilotSight::Marker>& markers,
                                                  const Engine::Vec3& position, const Engine::Vec3& facing,
                                                  const Engine::Ref<const Engine::Transform>& followed,
                                                  const Engine::Transform* skipped = nullptr) const;
    Engine::Vec3 ExploreHeading(const Engine::Vec3& position, const Engine::Vec3& facing);
    Engine::Vec3 ChooseWay(const Engine::Vec3& position, const Engine::Vec3& wanted, float goalDistance,
                           const Engine::Vec3& facing);
    float ScoreWay(const Engine::Vec3& position, const Engine::Vec3& direction, float offset, float goal,
                   const Engine::Vec3& facing);
    // Holds a blow while a civilian stands where it would land, a skill while one stands within its
    // longer reach.
    void Strike(float gap, bool boss, const Engine::Vec3& position, const Engine::Vec3& facing);
    static constexpr float CivilianBlowReach = 3.0f;
    static constexpr float CivilianBlowHalfWidth = 1.8f;
    static constexpr float CivilianSkillReach = 8.5f;
    static constexpr float CivilianSkillHalfWidth = 3.5f;
    static constexpr float PunchReach = 0.7f;  // gap within which a punch lands
    static constexpr float StepInAfter = 3.0f; // seconds of striking from further without closing in
    static constexpr float StepInSeconds = 0.8f;
    void ChooseForm(const Target& target, float distance, const Engine::Vec3& position,
                    const Engine::Vec3& facing);
    // A sky monster in view or on the minimap near the fighter: it rides high above the streets.
    bool SkyMonsterAbout(const Engine::Vec3& position) const;
    // High in flight with a sky monster about: down until well below its notice.
    void ShakeOffSkyMonster(const Engine::Vec3& position);
    bool CheckStuck(const Engine::Vec3& position, float drive);
    void Detour(const Engine::Vec3& wanted);
    void MarkVisited(const Engine::Vec3& position);
    std::uint8_t& Visits(const Engine::Vec3& position);
    bool Tap(HudControl control);

    Engine::Random m_Chance;
    std::unique_ptr<AutopilotHud> m_Hud;
    std::unique_ptr<AutopilotSight> m_Sight;
    std::unique_ptr<AutopilotMenus> m_Menus;
    AutopilotStats m_Stats;
    Mode m_Mode = Mode::Idle;
    Intent m_Intent;
    float m_Clock = 0.0f;                              // real seconds: the forms' timers
    float m_PlayClock = 0.0f;                          // game seconds of play: the fighter's timers
    AutopilotScreen m_Screen = AutopilotScreen::Count; // the form being answered, Count for none

    bool m_HudWasShown = false;
    bool m_NearMonster = false;
    float m_NextAttack = 0.0f;
    int m_ComboStep = 0; // 1 after the first punch of two
    float m_NextSkill = 0.0f;
    float m_StrikeBestGap = 0.0f; // the nearest the fighter came while striking the one before it
    float m_StrikeSince = 0.0f;
    float m_StepInUntil = -1.0f;
    float m_LastSkill3 = -1.0e9f;
    float m_LastJump = -1.0e9f;
    float m_LastFormChange = -1.0e9f;
    bool m_ShakingOff = false;
    float m_NextFlyDown = 0.0f;
    float m_LastStuck = -1.0e9f;
    int m_StuckRun = 0;
    float m_DetourUntil = -1.0f;
    float m_DetourLength = 0.0f; // seconds of walking the detour, counted once it is faced
    float m_DetourTurnUntil = -1.0f;
    Engine::Vec3 m_DetourHeading{0.0f};
    bool m_Avoiding = false;
    Engine::Vec3 m_PlanHeading{0.0f};
    float m_LastTurn = 0.0f;  // the stick's x as last set in play
    float m_AvoidSide = 0.0f; // the side kept to round something in the way: 1 right, -1 left, 0 either
    float m_LastSide = 0.0f;  // the side of the last plan that went round something
    int m_SideFlips = 0;      // times it has changed since
    Engine::Vec3 m_AvoidWanted{0.0f}; // the way to the goal when it began to go round
    float m_NextPlan = 0.0f;
    Engine::Ref<const Engine::Transform> m_FarMarker; // the marker at the minimap's edge being followed
    Engine::Ref<const Engine::Transform> m_FarPickup; // the pickup icon at the edge being followed
    std::vector<Bearings> m_Bearings;
    // Markers seen riding on a boss this run (identities, as in AutopilotSight::Marker).
    std::vector<const Engine::Transform*> m_BossMarkers;
    float m_NextBearingSample = 0.0f;
    Engine::Vec3 m_LastSeen{0.0f};
    float m_LastSeenRadius = 0.6f;
    float m_RememberUntil = -1.0f;
    float m_LastPreciseAt = -1.0e9f;
    float m_ChaseBest = 0.0f; // the nearest the fighter came to the monster followed
    float m_ChaseSince = 0.0f;
    Engine::Vec3 m_GivenUp{0.0f};
    float m_GiveUpUntil = -1.0f;
    Engine::Ref<const Engine::Transform> m_ChasedPickup; // the pickup in sight gone for
    float m_PickupBest = 0.0f;                           // the nearest the fighter came to it
    float m_PickupSince = 0.0f;
    float m_PickupChasedAt = -1.0e9f;
    Engine::Ref<const Engine::Transform> m_GivenUpPickup;
    float m_PickupGiveUpUntil = -1.0f;

    std::array<Sample, SampleCount> m_Samples{};
    int m_SampleCountSeen = 0;
    int m_SampleNext = 0;
    float m_NextSampleAt = 0.0f;

    std::array<std::uint8_t, GridSize * GridSize> m_Visited{};
    Engine::Vec3 m_GridOrigin{0.0f};
    bool m_HasGrid = false;
    float m_NextVisitMark = 0.0f;
    Engine::Vec3 m_WanderGoal{0.0f};
    bool m_HasWanderGoal = false;
    float m_WanderUntil = 0.0f;

    float m_ScreenSince = -1.0f;  // when the current result form or prompt was first seen
    float m_LastAnswer = -1.0e9f; // when a button on it was last pressed
    HudControl m_LastAnswerControl = HudControl::Count;
    float m_FirstContinue = -1.0f;
    bool m_ResultCounted = false;
    bool m_ShopAfterWin = false; // the result read is a win that ends in the menu, for the store
};
} // namespace Quorvane
