#include "game/autopilot/Autopilot.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/TouchJoystick.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/autopilot/AutopilotSteering.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Quorvane
{
namespace
{
constexpr float VisitInterval = 0.5f;
constexpr float NearMarkerRadius = 0.6f;
// Next to the target nothing else is in the way that matters, and it is faced head on.
constexpr float CloseInGap = 3.0f;
constexpr float RememberSeconds = 6.0f;
// A monster this near where the one followed was a moment ago is taken to be that one.
constexpr float KeepTargetSeconds = 0.5f;
constexpr float KeepTargetDistance = 1.5f;
constexpr float NoJumpGap = 6.0f;
// The way is planned among directions this far apart, this often.
constexpr int PlanDirections = 24;
constexpr float PlanStep = 15.0f;
constexpr float PlanInterval = 0.1f;
constexpr float PlanHysteresis = 2.0f;
// What going round by the other side than the one taken costs, while something is in the way.
constexpr float OtherSidePenalty = 8.0f;
// The way to the goal turning by more than this makes it another goal.
constexpr float NewGoalAngle = 45.0f;
constexpr float MinOpenWay = 1.2f; // metres: a way shorter than this is no way
constexpr float FarGoal = 60.0f;   // what a goal known only by its direction counts as
constexpr float Imminent = 2.5f;   // metres ahead on foot, and in the fast form, that force a new plan
constexpr float FastImminent = 8.0f;
constexpr float WaterMargin = 8.0f;
// Water this near along the facing stops the fighter from driving on: on foot, and in the fast form.
constexpr float WaterBrake = 3.0f;
constexpr float FastWaterBrake = 7.0f;
constexpr float FormChangeSeconds = 1.5f;
// Bearings to the markers at the minimap's edge: sampled this often, older ones count for less
// (monsters wander), and they tell a place once they spread over a few degrees.
constexpr float BearingInterval = 0.25f;
constexpr float BearingDecay = 0.98f;
constexpr float BearingSpread = 0.005f;
constexpr float BearingForget = 2.0f;
// What a marker at the edge whose bearings tell nothing yet counts as, in metres; another marker
// is gone for only when it is clearly nearer than the one followed.
constexpr float UnknownFarDistance = 250.0f;
constexpr float SwitchFarMarker = 0.7f;
// A boss is left for later while ordinary monsters are about: it counts as this much farther, and
// the one being fought as this much nearer.
constexpr float BossDeferral = 30.0f;
constexpr float KeepBonus = 20.0f;
// A pickup this far is gone for in the fast form.
constexpr float FastPickupDistance = 25.0f;
// A monster the fighter has not come closer to for this long is out of its way (behind a fence, up
// on something): it is left alone for a while, and so is what stands near it.
constexpr float GiveUpSeconds = 10.0f;
constexpr float GiveUpProgress = 2.0f;
constexpr float GiveUpRadius = 6.0f;
constexpr float GiveUpForSeconds = 30.0f;
// A pickup in sight may lie round a block, so it is given up only after longer. Walking to and fro
// along an alley beside it (the way nearest to it turns about as the fighter passes it) never
// brings it nearer, and the monsters about would never be gone for.
constexpr float PickupGiveUpSeconds = 20.0f;
// Stuck this recently with a monster this near (the gap to its body), the fighter is hemmed in by
// monsters: it fights its way out before it goes on for a pickup. Monsters that stand striking a
// fighter they can not hurt never make way of themselves.
constexpr float HemmedInSeconds = 4.0f;
constexpr float HemmedInGap = 1.5f;
// Sky monsters go only for a fighter high above the rooftops; below this they lose interest.
constexpr float SkyHuntHeight = 35.0f;
constexpr float SkyShakeOffMargin = 6.0f; // come down this far below it, to be clear of it
constexpr float SkyMonsterNear = 60.0f;   // metres on the ground plane: one this near may be hunting
constexpr float FlyDownInterval = 0.15f;

float GroundDistance(const Engine::Vec3& a, const Engine::Vec3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
} // namespace

Autopilot::Autopilot()
{
    m_BossMarkers.reserve(16);
}
Autopilot::~Autopilot() = default;

void Autopilot::OnAddedToObject()
{
    // Apart from the run's own sequence, yet the same for the same seed.
    m_Chance.SetSeed(~GetApplication().Random().Seed());
    m_Hud = std::make_unique<AutopilotHud>(GetApplication());
    m_Sight = std::make_unique<AutopilotSight>(GetApplication());
    m_Menus = std::make_unique<AutopilotMenus>(GetApplication());
}

Autopilot& Autopilot::Attach(Engine::Application& app, const AutopilotOptions& options)
{
    if (Autopilot* existing = Find(app))
    {
        existing->Options = options;
        return *existing;
    }
    Engine::GameObject& object = app.DontDestroyScene().CreateGameObject(std::string(ObjectName));
    Autopilot& pilot = object.AddComponent<Autopilot>();
    pilot.Options = options;
    return pilot;
}

Autopilot* Autopilot::Find(Engine::Application& app)
{
    return app.FindObjectOfType<Autopilot>(true);
}

void Autopilot::OnDisable()
{
    if (m_Hud)
    {
        m_Hud->ReleaseStick();
    }
    m_Mode = Mode::Idle;
    m_HudWasShown = false;
}

void Autopilot::Update()
{
    const Engine::Time& time = Time();
    m_Clock += time.UnscaledDeltaTime();
    m_Hud->Refresh(m_Clock);

    AutopilotScreen screen = AutopilotScreen::Count;
    if (m_Hud->IsShown(AutopilotScreen::Prompt))
    {
        screen = AutopilotScreen::Prompt;
    }
    else if (m_Hud->IsShown(AutopilotScreen::Result))
    {
        screen = AutopilotScreen::Result;
    }
    if (screen != m_Screen)
    {
        m_Screen = screen;
        m_ScreenSince = m_Clock;
        m_LastAnswer = -1.0e9f;
        m_LastAnswerControl = HudControl::Count;
        m_FirstContinue = -1.0f;
        m_ResultCounted = false;
        m_ShopAfterWin = false;
    }
    if (screen == AutopilotScreen::Prompt)
    {
        AnswerPrompt();
        return;
    }
    if (screen == AutopilotScreen::Result)
    {
        AnswerResult();
        return;
    }

    const bool hud = m_Hud->Joystick() != nullptr;
    if (hud && !m_HudWasShown)
    {
        StartRun();
    }
    m_HudWasShown = hud;
    if (!hud)
    {
        m_Mode = m_Menus->Drive(m_Clock, Options) != AutopilotMenus::Screen::None ? Mode::Menu : Mode::Idle;
        return;
    }
    const float gameDt = time.DeltaTime();
    if (gameDt <= 0.0f)
    {
        m_Hud->SetStick(Engine::Vec2(0.0f)); // paused: hands off
        return;
    }
    Play(gameDt);
}

void Autopilot::StartRun()
{
    ++m_Stats.Runs;
    m_Stats.RunSeconds = 0.0f;
    m_Stats.TimeLeft = -1.0f;
    m_Stats.Health = -1;
    m_Stats.MaxHealth = -1;
    m_SampleCountSeen = 0;
    m_SampleNext = 0;
    m_DetourUntil = -1.0f;
    m_DetourTurnUntil = -1.0f;
    m_StuckRun = 0;
    m_Avoiding = false;
    m_PlanHeading = Engine::Vec3(0.0f);
    m_LastTurn = 0.0f;
    m_AvoidSide = 0.0f;
    m_LastSide = 0.0f;
    m_SideFlips = 0;
    m_BossMarkers.clear();
    m_FarMarker.Reset();
    m_FarPickup.Reset();
    m_Bearings.clear();
    m_NextBearingSample = 0.0f;
    m_RememberUntil = -1.0f;
    m_GiveUpUntil = -1.0f;
    m_ChasedPickup.Reset();
    m_PickupChasedAt = -1.0e9f;
    m_GivenUpPickup.Reset();
    m_PickupGiveUpUntil = -1.0f;
    m_ChaseBest = AutopilotSight::Infinity;
    m_HasGrid = false;
    m_HasWanderGoal = false;
    m_Menus->RunStarted();
    Engine::Log::Info("Autopilot: run {0} starts", m_Stats.Runs);
}

bool Autopilot::Tap(HudControl control)
{
    return m_Hud->Press(control) == Engine::UIClickResult::Delivered;
}

void Autopilot::Play(float gameDt)
{
    m_PlayClock += gameDt;
    m_Stats.RunSeconds += gameDt;
    float timeLeft = 0.0f;
    if (m_Hud->ReadTimeLeft(timeLeft))
    {
        m_Stats.TimeLeft = timeLeft;
    }
    int health = 0;
    int maxHealth = 0;
    if (m_Hud->ReadHealth(health, maxHealth))
    {
        m_Stats.Health = health;
        m_Stats.MaxHealth = maxHealth;
    }
    const std::string_view tooltip = m_Hud->Tooltip();
    if (!tooltip.empty() && tooltip != m_Stats.LastTooltip)
    {
        m_Stats.LastTooltip = std::string(tooltip);
        Engine::Log::Info("Autopilot: the banner reads {0}", tooltip);
    }

    const Engine::TouchJoystick* joystick = m_Hud->Joystick();
    Engine::Transform* fighter = m_Sight->Fighter(joystick->TargetTag(), m_Clock);
    if (fighter == nullptr)
    {
        m_Hud->SetStick(Engine::Vec2(0.0f));
        m_Mode = Mode::Idle;
        return;
    }
    const Engine::Vec3 position = fighter->Position();
    Engine::Vec3 facing = AutopilotSteering::Flat(fighter->Forward());
    if (Engine::Math::Length(facing) < 0.5f)
    {
        facing = Engine::Math::Forward;
    }
    m_Sight->Look(position, m_Clock);
    if (m_PlayClock >= m_NextBearingSample)
    {
        m_NextBearingSample = m_PlayClock + BearingInterval;
        DecayBearings();
        TrackBearings(m_Sight->Markers());
        TrackBearings(m_Sight->Pickups());
    }
    MarkVisited(position);
    ShakeOffSkyMonster(position);

    const Target target = ChooseTarget(position, facing);
    float forward = 1.0f;
    float gap = AutopilotSight::Infinity;
    float distance = AutopilotSight::Infinity;
    Engine::Vec3 wanted = facing;
    if (target.Kind != TargetKind::None)
    {
        Engine::Vec3 toTarget = target.Position - position;
        toTarget.y = 0.0f;
        distance = Engine::Math::Length(toTarget);
        gap = distance - target.Radius;
        if (distance > 1e-3f)
        {
            wanted = toTarget / distance;
        }
        if (target.Precise() && gap < 2.0f)
        {
            // Slow down to stay in contact rather than run past.
            forward = std::clamp((gap - 0.1f) / 1.5f, 0.3f, 1.0f);
        }
        m_Mode = target.IsPickup()                                ? Mode::Collecting
                 : target.Precise() && gap <= Options.AttackReach ? Mode::Fighting
                                                                  : Mode::Hunting;
        const bool onTop = distance < target.Radius + 0.7f && position.y > target.Position.y + 0.7f;
        if (target.Precise() && onTop)
        {
            // Standing on it (a jump landed there): walk off the way it faces, then turn back.
            wanted = facing;
            forward = 1.0f;
            gap = AutopilotSight::Infinity;
            m_Mode = Mode::Hunting;
        }
    }
    else
    {
        wanted = ExploreHeading(position, facing);
        m_Mode = Mode::Exploring;
    }

    const bool closeIn = (target.Precise() || target.Kind == TargetKind::Pickup) && gap < CloseInGap;
    if (m_PlayClock < m_DetourTurnUntil)
    {
        // The detour's walk is timed from when the fighter has come round to it.
        m_DetourUntil = m_PlayClock + m_DetourLength;
        if (std::fabs(AutopilotSteering::SignedAngle(facing, m_DetourHeading)) < 30.0f)
        {
            m_DetourTurnUntil = -1.0f;
        }
    }
    if (m_PlayClock < m_DetourUntil && !closeIn)
    {
        wanted = m_DetourHeading;
    }
    const bool detouring = m_PlayClock < m_DetourUntil && !closeIn;
    const float goalDistance =
        detouring || target.Kind == TargetKind::None || target.Far() ? FarGoal : std::max(gap, 0.5f);
    const Engine::Vec3 heading = closeIn ? wanted : ChooseWay(position, wanted, goalDistance, facing);
    m_Intent.Goal = target.Kind != TargetKind::None ? target.Position : m_WanderGoal;
    m_Intent.Heading = heading;
    m_Intent.Avoiding = m_Avoiding && !closeIn;
    m_Intent.Detouring = detouring;
    const float angle =
        AutopilotSteering::HoldTurn(AutopilotSteering::SignedAngle(facing, heading), m_LastTurn);
    Engine::Vec2 deflection = AutopilotSteering::Deflection(angle, forward);
    // The fighter moves along its facing while it comes round: not while that faces water close by.
    const float brake = m_Hud->ShowsFastFormSet() ? FastWaterBrake : WaterBrake;
    if (deflection.y > 0.0f && std::fabs(angle) > 10.0f && m_Sight->LookAlong(position, facing, brake).Water)
    {
        deflection.y = 0.0f;
        if (std::fabs(deflection.x) < 0.5f)
        {
            deflection.x = angle < 0.0f ? -1.0f : 1.0f;
        }
    }

    // Something low right ahead is jumped over.
    // Not next to a monster, though: the fighter would land on it.
    const bool nearMonster = target.Precise() && gap < NoJumpGap;
    m_NearMonster = nearMonster;
    if (!nearMonster && m_Hud->ShowsGroundSet() && deflection.y > 0.3f && std::fabs(angle) < 25.0f &&
        m_PlayClock - m_LastJump > 1.2f)
    {
        const AutopilotSight::Way ahead = m_Sight->LookAlong(position, facing, Options.JumpDistance);
        if (ahead.Low && Tap(HudControl::Jump))
        {
            m_LastJump = m_PlayClock;
        }
    }

    if (target.Precise() && gap <= Options.SkillReach &&
        std::fabs(AutopilotSteering::SignedAngle(facing, wanted)) <= Options.AttackFacing)
    {
        Strike(gap, target.Boss, position, facing);
    }
    ChooseForm(target, distance, position, facing);

    // Pressing against a monster is fighting, not being stuck; nor is standing through a change of
    // form.
    const bool changingForm = m_PlayClock - m_LastFormChange < FormChangeSeconds;
    if (CheckStuck(position, closeIn || changingForm ? 0.0f : deflection.y))
    {
        Detour(wanted);
    }
    m_Hud->SetStick(deflection);
    m_LastTurn = deflection.x;
}

Autopilot::Target Autopilot::ChooseTarget(const Engine::Vec3& position, const Engine::Vec3& facing)
{
    Target target;
    const std::vector<AutopilotSight::Monster>& monsters = m_Sight->Monsters();
    // Once at it, the fight goes on while a monster stays that near.
    const bool pressed =
        m_PlayClock - m_LastStuck < HemmedInSeconds || m_PlayClock - m_LastPreciseAt <= KeepTargetSeconds;
    const bool hemmedIn =
        pressed && std::any_of(monsters.begin(), monsters.end(),
                               [&](const AutopilotSight::Monster& m)
                               { return GroundDistance(position, m.Position) - m.Radius < HemmedInGap; });
    // A pickup shown on the minimap is what the boss's hint says to fetch before fighting it: it
    // comes first, unless monsters stand in the way.
    if (!hemmedIn && ChoosePickup(position, facing, target))
    {
        return target;
    }
    const std::vector<AutopilotSight::Marker>& markers = m_Sight->Markers();
    // Every monster whose place is known: those on screen, and those whose marker rides on them (a
    // marker on a monster on screen is that monster). The nearest is taken, a boss only when no
    // ordinary monster is about; the one gone for last time counts as nearer while it is still
    // there, so that two monsters side by side do not have the fighter turning between them
    // instead of striking.
    const bool keep = m_PlayClock - m_LastPreciseAt <= KeepTargetSeconds;
    float best = AutopilotSight::Infinity;
    const auto consider =
        [&](TargetKind kind, const Engine::Vec3& at, float radius, float distance, bool boss)
    {
        if (m_PlayClock < m_GiveUpUntil && GroundDistance(at, m_GivenUp) < GiveUpRadius)
        {
            return;
        }
        float score = distance + (boss ? BossDeferral : 0.0f);
        if (keep && GroundDistance(at, m_LastSeen) < KeepTargetDistance)
        {
            score -= KeepBonus;
        }
        if (score < best)
        {
            best = score;
            target.Kind = kind;
            target.Position = at;
            target.Radius = radius;
            target.Boss = boss;
        }
    };
    for (const AutopilotSight::Monster& monster : monsters)
    {
        consider(TargetKind::Monster, monster.Position, monster.Radius, monster.Distance, monster.Boss);
    }
    for (const AutopilotSight::Marker& marker : markers)
    {
        const auto seen = std::find_if(monsters.begin(), monsters.end(),
                                       [&](const AutopilotSight::Monster& m)
                                       { return GroundDistance(m.Position, marker.Position) < 1.0f; });
        const bool onScreen = seen != monsters.end();
        // A marker looks the same for every monster, but one seen on a boss is remembered as the
        // boss's: otherwise two bosses either side of the fighter each look like an ordinary
        // monster as soon as they leave the screen, and it turns from one to the other for ever.
        const auto known = std::find(m_BossMarkers.begin(), m_BossMarkers.end(), marker.Identity);
        if (onScreen && seen->Boss && known == m_BossMarkers.end())
        {
            m_BossMarkers.push_back(marker.Identity);
        }
        if (!marker.AtEdge && !onScreen)
        {
            consider(TargetKind::NearMarker, marker.Position, NearMarkerRadius, marker.Distance,
                     known != m_BossMarkers.end());
        }
    }
    if (target.Kind != TargetKind::None)
    {
        TrackProgress(target, GroundDistance(position, target.Position) - target.Radius);
        m_FarMarker.Reset();
        m_LastPreciseAt = m_PlayClock;
        m_LastSeen = target.Position;
        m_LastSeenRadius = target.Radius;
        m_RememberUntil = m_PlayClock + RememberSeconds;
        return target;
    }
    // Out of sight is not out of mind: go back to where it was, unless that is where the fighter is.
    if (m_PlayClock < m_RememberUntil)
    {
        if (GroundDistance(position, m_LastSeen) > m_LastSeenRadius + 1.5f)
        {
            target.Kind = TargetKind::Remembered;
            target.Position = m_LastSeen;
            target.Radius = m_LastSeenRadius;
            return target;
        }
        m_RememberUntil = -1.0f;
    }

    // Only markers at the minimap's edge: a direction each.
    const AutopilotSight::Marker* chosen = ChooseFarMarker(markers, position, facing, m_FarMarker);
    if (chosen == nullptr)
    {
        m_FarMarker.Reset();
        return target;
    }
    m_FarMarker = chosen->Identity;
    target.Kind = TargetKind::FarMarker;
    target.Position = chosen->Position;
    return target;
}

void Autopilot::TrackProgress(const Target& target, float gap)
{
    // The same monster (near where the one followed was) coming no nearer.
    const bool same = m_PlayClock - m_LastPreciseAt <= KeepTargetSeconds &&
                      GroundDistance(target.Position, m_LastSeen) < KeepTargetDistance * 2.0f;
    if (!same || gap < m_ChaseBest - GiveUpProgress || gap <= Options.SkillReach)
    {
        m_ChaseBest = gap;
        m_ChaseSince = m_PlayClock;
        return;
    }
    if (m_PlayClock - m_ChaseSince >= GiveUpSeconds)
    {
        m_GivenUp = target.Position;
        m_GiveUpUntil = m_PlayClock + GiveUpForSeconds;
        m_ChaseBest = AutopilotSight::Infinity;
        m_ChaseSince = m_PlayClock;
        Engine::Log::Info("Autopilot: leaves a monster it can not get to for a while");
    }
}

bool Autopilot::ChoosePickup(const Engine::Vec3& position, const Engine::Vec3& facing, Target& target)
{
    const std::vector<AutopilotSight::Marker>& pickups = m_Sight->Pickups();
    const Engine::Transform* skipped = m_PlayClock < m_PickupGiveUpUntil ? m_GivenUpPickup.Get() : nullptr;
    // One whose icon rides on it is where the icon is; the nearest of those.
    for (const AutopilotSight::Marker& pickup : pickups)
    {
        if (!pickup.AtEdge && pickup.Identity != skipped &&
            !GivesUpPickup(pickup, GroundDistance(position, pickup.Position)))
        {
            m_FarPickup.Reset();
            target.Kind = TargetKind::Pickup;
            target.Position = pickup.Position;
            target.Radius = 0.0f;
            return true;
        }
    }
    const AutopilotSight::Marker* chosen = ChooseFarMarker(pickups, position, facing, m_FarPickup, skipped);
    if (chosen != nullptr && GivesUpPickup(*chosen, chosen->Distance))
    {
        chosen = ChooseFarMarker(pickups, position, facing, m_FarPickup, chosen->Identity);
    }
    if (chosen == nullptr)
    {
        m_FarPickup.Reset();
        return false;
    }
    m_FarPickup = chosen->Identity;
    target.Kind = TargetKind::FarPickup;
    target.Position = chosen->Position;
    target.Radius = 0.0f;
    return true;
}

bool Autopilot::GivesUpPickup(const AutopilotSight::Marker& pickup, float distance)
{
    // Gone for afresh (another one, or this one again after some fighting) starts the count again.
    // Its icon slips to the edge while the fighter turns away from it along an alley: that is no
    // nearer, and no new start either; one only ever seen at the edge is not counted.
    const bool same =
        m_ChasedPickup.Refers(pickup.Identity) && m_PlayClock - m_PickupChasedAt <= KeepTargetSeconds;
    if (pickup.AtEdge && !same)
    {
        return false;
    }
    m_PickupChasedAt = m_PlayClock;
    if (!same || (!pickup.AtEdge && distance < m_PickupBest - GiveUpProgress))
    {
        m_ChasedPickup = pickup.Identity;
        m_PickupBest = distance;
        m_PickupSince = m_PlayClock;
        return false;
    }
    if (m_PlayClock - m_PickupSince < PickupGiveUpSeconds)
    {
        return false;
    }
    m_GivenUpPickup = pickup.Identity;
    m_PickupGiveUpUntil = m_PlayClock + GiveUpForSeconds;
    m_ChasedPickup.Reset();
    Engine::Log::Info("Autopilot: leaves a pickup it can not get to for a while");
    return true;
}

const AutopilotSight::Marker* Autopilot::ChooseFarMarker(const std::vector<AutopilotSight::Marker>& markers,
                                                         const Engine::Vec3& position,
                                                         const Engine::Vec3& facing,
                                                         const Engine::Ref<const Engine::Transform>& followed,
                                                         const Engine::Transform* skipped) const
{
    // A direction each, all at the same distance on the map. The nearest by their bearings is gone
    // for (at first, with nothing told yet, the one most nearly ahead); the one followed is kept
    // unless another is clearly nearer, so the fighter does not swing between them.
    const AutopilotSight::Marker* chosen = nullptr;
    const AutopilotSight::Marker* kept = nullptr;
    float bestScore = 1.0e9f;
    float keptScore = 1.0e9f;
    for (const AutopilotSight::Marker& marker : markers)
    {
        if (!marker.AtEdge || marker.Identity == skipped)
        {
            continue;
        }
        Engine::Vec3 place{0.0f};
        const float off = std::fabs(AutopilotSteering::SignedAngle(facing, marker.Position - position));
        const float score =
            (EstimatePlace(marker, place) ? GroundDistance(position, place) : UnknownFarDistance) +
            off / 180.0f;
        if (followed && followed.Refers(marker.Identity))
        {
            kept = &marker;
            keptScore = score;
        }
        if (score < bestScore)
        {
            bestScore = score;
            chosen = &marker;
        }
    }
    if (kept != nullptr && bestScore >= keptScore * SwitchFarMarker)
    {
        chosen = kept;
    }
    return chosen;
}

void Autopilot::DecayBearings()
{
    for (Bearings& bearings : m_Bearings)
    {
        bearings.Axx *= BearingDecay;
        bearings.Axz *= BearingDecay;
        bearings.Azz *= BearingDecay;
        bearings.Bx *= BearingDecay;
        bearings.Bz *= BearingDecay;
    }
    // A marker gone from the edge (its monster came near, or died) starts afresh if it returns.
    m_Bearings.erase(std::remove_if(m_Bearings.begin(), m_Bearings.end(),
                                    [&](const Bearings& b)
                                    { return m_PlayClock - b.LastSample > BearingForget; }),
                     m_Bearings.end());
}

void Autopilot::TrackBearings(const std::vector<AutopilotSight::Marker>& markers)
{
    for (const AutopilotSight::Marker& marker : markers)
    {
        if (!marker.AtEdge)
        {
            continue;
        }
        const Engine::Vec3 toward = AutopilotSteering::Flat(marker.Position - marker.Centre);
        if (Engine::Math::Length(toward) < 0.5f)
        {
            continue;
        }
        auto found = std::find_if(m_Bearings.begin(), m_Bearings.end(),
                                  [&](const Bearings& b) { return b.Identity == marker.Identity; });
        if (found == m_Bearings.end())
        {
            m_Bearings.push_back(Bearings{});
            found = std::prev(m_Bearings.end());
            found->Identity = marker.Identity;
        }
        // The line through the minimap's middle along the bearing: (I - d d^T) x = (I - d d^T) p.
        const float xx = 1.0f - toward.x * toward.x;
        const float xz = -toward.x * toward.z;
        const float zz = 1.0f - toward.z * toward.z;
        found->Axx += xx;
        found->Axz += xz;
        found->Azz += zz;
        found->Bx += xx * marker.Centre.x + xz * marker.Centre.z;
        found->Bz += xz * marker.Centre.x + zz * marker.Centre.z;
        found->LastSample = m_PlayClock;
    }
}

bool Autopilot::EstimatePlace(const AutopilotSight::Marker& marker, Engine::Vec3& place) const
{
    const auto found = std::find_if(m_Bearings.begin(), m_Bearings.end(),
                                    [&](const Bearings& b) { return b.Identity == marker.Identity; });
    if (found == m_Bearings.end())
    {
        return false;
    }
    const Bearings& b = *found;
    const float trace = b.Axx + b.Azz;
    const float det = b.Axx * b.Azz - b.Axz * b.Axz;
    if (trace <= 0.0f || det <= 0.0f)
    {
        return false;
    }
    const float half = 0.5f * (b.Axx - b.Azz);
    const float smallest = 0.5f * trace - std::sqrt(half * half + b.Axz * b.Axz);
    if (smallest < BearingSpread * trace)
    {
        return false; // the lines nearly agree: the place along them is not told
    }
    place = Engine::Vec3((b.Azz * b.Bx - b.Axz * b.Bz) / det, marker.Centre.y,
                         (b.Axx * b.Bz - b.Axz * b.Bx) / det);
    // Where the lines cross must lie out along the bearing, beyond the map's edge.
    const Engine::Vec3 toward = AutopilotSteering::Flat(marker.Position - marker.Centre);
    const Engine::Vec3 out = place - marker.Centre;
    return out.x * toward.x + out.z * toward.z >= GroundDistance(marker.Position, marker.Centre) * 0.8f;
}

Engine::Vec3 Autopilot::ExploreHeading(const Engine::Vec3& position, const Engine::Vec3& facing)
{
    constexpr int Headings = 12;
    constexpr float GoalDistance = 40.0f;
    if (!m_HasWanderGoal || GroundDistance(position, m_WanderGoal) < 6.0f || m_PlayClock >= m_WanderUntil)
    {
        float bestScore = 1.0e9f;
        Engine::Vec3 bestGoal = position + facing * GoalDistance;
        for (int i = 0; i < Headings; ++i)
        {
            const float offset = static_cast<float>(i) * (360.0f / Headings);
            const Engine::Vec3 direction = AutopilotSteering::Turned(facing, offset);
            const Engine::Vec3 goal = position + direction * GoalDistance;
            const AutopilotSight::Way way = m_Sight->LookAlong(position, direction, 10.0f);
            const float turn = std::fabs(Engine::Math::DeltaAngle(0.0f, offset)) / 180.0f;
            const float score = static_cast<float>(Visits(goal)) + (way.Blocked ? 4.0f : 0.0f) + turn +
                                m_Chance.Value() * 0.3f;
            if (score < bestScore)
            {
                bestScore = score;
                bestGoal = goal;
            }
        }
        m_WanderGoal = bestGoal;
        m_HasWanderGoal = true;
        m_WanderUntil = m_PlayClock + 8.0f;
    }
    const Engine::Vec3 heading = AutopilotSteering::Flat(m_WanderGoal - position);
    return Engine::Math::Length(heading) > 0.5f ? heading : facing;
}

Engine::Vec3 Autopilot::ChooseWay(const Engine::Vec3& position, const Engine::Vec3& wanted,
                                  float goalDistance, const Engine::Vec3& facing)
{
    if (m_PlayClock < m_NextPlan && Engine::Math::Length(m_PlanHeading) > 0.5f)
    {
        // Between plans only something right ahead (how near depends on the speed) makes it look again.
        const float imminent = m_Hud->ShowsFastFormSet() ? FastImminent : Imminent;
        if (m_Sight->LookAlong(position, m_PlanHeading, imminent + WaterMargin).Water ||
            !m_Sight->LookAlong(position, m_PlanHeading, imminent).Open())
        {
            m_PlanHeading = Engine::Vec3(0.0f);
        }
        else
        {
            return m_PlanHeading;
        }
    }
    m_NextPlan = m_PlayClock + PlanInterval;
    const float goal = std::min(goalDistance, FarGoal);
    if (m_LastSide != 0.0f && std::fabs(AutopilotSteering::SignedAngle(m_AvoidWanted, wanted)) > NewGoalAngle)
    {
        // Another goal: both sides are open to it again.
        m_AvoidSide = 0.0f;
        m_LastSide = 0.0f;
        m_SideFlips = 0;
    }
    float bestScore = -AutopilotSight::Infinity;
    Engine::Vec3 best = wanted;
    // 0, -15, +15, -30, +30 ... -180 degrees off the way to the goal.
    for (int i = 0; i < PlanDirections; ++i)
    {
        const float offset = static_cast<float>(i % 2 == 0 ? (i + 1) / 2 : -((i + 1) / 2)) * PlanStep;
        const Engine::Vec3 direction = AutopilotSteering::Turned(wanted, offset);
        float score = ScoreWay(position, direction, offset, goal, facing);
        if (m_AvoidSide * offset < -PlanStep * 0.5f)
        {
            score -= OtherSidePenalty;
        }
        if (score > bestScore)
        {
            bestScore = score;
            best = direction;
        }
    }
    // Keep to the way taken unless another is clearly better, so the fighter does not dither.
    if (Engine::Math::Length(m_PlanHeading) > 0.5f)
    {
        const float offset = AutopilotSteering::SignedAngle(wanted, m_PlanHeading);
        if (bestScore < ScoreWay(position, m_PlanHeading, offset, goal, facing) + PlanHysteresis)
        {
            best = m_PlanHeading;
        }
    }
    m_PlanHeading = best;
    const float off = AutopilotSteering::SignedAngle(wanted, best);
    m_Avoiding = std::fabs(off) > PlanStep * 0.5f;
    // Something in the way is gone round by either side, but once the fighter has turned back twice
    // it keeps to one: weighing both afresh, places already visited turn it back at each end, and
    // it walks to and fro along a wall for ever.
    if (!m_Avoiding)
    {
        m_AvoidSide = 0.0f;
        m_LastSide = 0.0f;
        m_SideFlips = 0;
    }
    else
    {
        const float side = off > 0.0f ? 1.0f : -1.0f;
        if (m_LastSide == 0.0f)
        {
            m_AvoidWanted = wanted;
        }
        else if (side != m_LastSide && ++m_SideFlips >= 2)
        {
            m_AvoidSide = side;
        }
        m_LastSide = side;
    }
    return m_PlanHeading;
}

float Autopilot::ScoreWay(const Engine::Vec3& position, const Engine::Vec3& direction, float offset,
                          float goal, const Engine::Vec3& facing)
{
    // How far the way is open (something low counts as open: it is jumped), how much of that leads
    // to the goal, a little for openness itself (streets over alleys), less for turning, and less
    // again for going back where the fighter has already been.
    const float range = Options.LookAhead;
    const AutopilotSight::Way way = m_Sight->LookAlong(position, direction, range);
    // Water ends the run: the way towards it ends well before it.
    const float free = way.Water ? way.Distance - WaterMargin : (way.Open() ? range : way.Distance);
    if (free < MinOpenWay)
    {
        return -1.0e6f + free;
    }
    const float along = std::cos(offset * Engine::Math::Deg2Rad) * std::min(free, goal);
    const float openness = 0.25f * free;
    const float turn = 0.03f * std::fabs(AutopilotSteering::SignedAngle(facing, direction));
    // Not on the way to a pickup in sight: places already seen would turn the fighter away from it,
    // and it would walk to and fro beside it for ever.
    const float visited =
        m_Mode == Mode::Collecting
            ? 0.0f
            : std::min(static_cast<float>(Visits(position + direction * Options.ExploreCell)), 10.0f);
    return along + openness - turn - visited;
}

void Autopilot::Strike(float gap, bool boss, const Engine::Vec3& position, const Engine::Vec3& facing)
{
    // Every civilian a blow catches costs the run time: the blow waits until the way is clear
    // (civilians walk on).
    const bool civilianInBlow =
        m_Sight->CivilianAhead(position, facing, CivilianBlowReach, CivilianBlowHalfWidth);
    const bool civilianInSkill =
        civilianInBlow ||
        m_Sight->CivilianAhead(position, facing, CivilianSkillReach, CivilianSkillHalfWidth);
    if (civilianInBlow)
    {
        ++m_Stats.HeldBlows;
    }
    // Punches root the fighter: striking on and on from just out of their reach (a monster that
    // neither comes nor strikes) gets nowhere, so now and then it stops striking to step in.
    if (gap <= PunchReach || gap < m_StrikeBestGap - 0.05f)
    {
        m_StrikeBestGap = gap;
        m_StrikeSince = m_PlayClock;
    }
    else if (m_PlayClock - m_StrikeSince >= StepInAfter)
    {
        m_StepInUntil = m_PlayClock + StepInSeconds;
        m_StrikeSince = m_StepInUntil;
        m_StrikeBestGap = gap;
    }
    if (m_PlayClock < m_StepInUntil)
    {
        return;
    }
    if (m_Hud->ShowsGroundSet())
    {
        if (m_PlayClock >= m_NextSkill && !civilianInSkill)
        {
            for (const HudControl skill : {HudControl::Skill1, HudControl::Skill2})
            {
                if (m_Hud->IsUsable(skill) && Tap(skill))
                {
                    m_NextSkill = m_PlayClock + Options.SkillInterval;
                    break;
                }
            }
        }
        if (gap <= Options.AttackReach && m_PlayClock >= m_NextAttack && !civilianInBlow)
        {
            Tap(HudControl::Attack1);
            // A boss is kept in reach with two punches at a time while the fighter is healthy; otherwise
            // the third follows, whose shove knocks the target down and keeps it from striking back.
            const bool healthy = m_Stats.MaxHealth > 0 && m_Stats.Health * 2 > m_Stats.MaxHealth;
            if (boss && healthy)
            {
                m_NextAttack =
                    m_PlayClock + (m_ComboStep == 0 ? Options.FollowUpInterval : Options.ComboRest);
                m_ComboStep = 1 - m_ComboStep;
            }
            else
            {
                m_NextAttack = m_PlayClock + Options.AttackInterval;
            }
            // The sword's long swing lands fewer blows in its time than the punches: not on a boss.
            if (!boss && !civilianInSkill && m_PlayClock - m_LastSkill3 >= Options.Skill3Interval &&
                m_Hud->IsShown(HudControl::Skill3) && m_Chance.Value() < Options.Skill3Chance)
            {
                Tap(HudControl::Skill3);
                m_LastSkill3 = m_PlayClock;
            }
        }
    }
    else if (m_Hud->ShowsFastFormSet() && gap <= Options.AttackReach && m_PlayClock >= m_NextAttack &&
             !civilianInBlow)
    {
        Tap(HudControl::FlyAttack);
        m_NextAttack = m_PlayClock + Options.AttackInterval;
    }
}

bool Autopilot::SkyMonsterAbout(const Engine::Vec3& position) const
{
    const float sky = m_Sight->Options.SkyHeight;
    for (const AutopilotSight::Monster& monster : m_Sight->Monsters())
    {
        if (monster.Position.y > sky && monster.Distance < SkyMonsterNear)
        {
            return true;
        }
    }
    for (const AutopilotSight::Marker& marker : m_Sight->Markers())
    {
        if (marker.Position.y > sky && !marker.AtEdge &&
            GroundDistance(position, marker.Position) < SkyMonsterNear)
        {
            return true;
        }
    }
    return false;
}

void Autopilot::ShakeOffSkyMonster(const Engine::Vec3& position)
{
    // Fighting one up there costs health and time and wins nothing (they do not count towards a
    // win): the down button of flight takes the fighter below their notice.
    if (!m_Hud->ShowsFlyingFormSet() || position.y <= SkyHuntHeight - SkyShakeOffMargin)
    {
        m_ShakingOff = false;
        return;
    }
    if (!m_ShakingOff && position.y > SkyHuntHeight && SkyMonsterAbout(position))
    {
        m_ShakingOff = true;
        ++m_Stats.SkyShakeOffs;
        Engine::Log::Info("Autopilot: a sky monster is hunting the fighter at {0:.0f} m, coming down",
                          position.y);
    }
    if (m_ShakingOff && m_PlayClock >= m_NextFlyDown && m_Hud->IsUsable(HudControl::FlyDown) &&
        Tap(HudControl::FlyDown))
    {
        m_NextFlyDown = m_PlayClock + FlyDownInterval;
    }
}

void Autopilot::ChooseForm(const Target& target, float distance, const Engine::Vec3& position,
                           const Engine::Vec3& facing)
{
    if (!Options.UseFastForm || m_PlayClock - m_LastFormChange < 2.5f || m_PlayClock - m_LastJump < 2.0f)
    {
        return;
    }
    const std::vector<AutopilotSight::Monster>& monsters = m_Sight->Monsters();
    // On the way to a pickup the monsters about are left behind.
    const bool near =
        target.IsPickup()
            ? target.Kind == TargetKind::Pickup && distance <= Options.FastFormLeaveDistance * 0.5f
            : (target.Precise() && distance <= Options.FastFormLeaveDistance) ||
                  (!monsters.empty() && monsters.front().Distance <= Options.FastFormLeaveDistance);
    const bool far = !near &&
                     (target.Far() || target.Kind == TargetKind::None ||
                      (target.Kind == TargetKind::Pickup && distance > FastPickupDistance)) &&
                     m_PlayClock - m_LastStuck > 3.0f;
    const bool ground = m_Hud->ShowsGroundSet();
    const bool fast = m_Hud->ShowsFastFormSet();
    // The fast form turns wide: not taken with water about ahead.
    const auto waterAhead = [&]
    {
        for (const float offset : {0.0f, -35.0f, 35.0f})
        {
            if (m_Sight->LookAlong(position, AutopilotSteering::Turned(facing, offset), Options.FastLookAhead)
                    .Water)
            {
                return true;
            }
        }
        return false;
    };
    if (((ground && far && !waterAhead()) || (fast && near)) && m_Hud->IsUsable(HudControl::Fly1) &&
        Tap(HudControl::Fly1))
    {
        m_LastFormChange = m_PlayClock;
    }
}

bool Autopilot::CheckStuck(const Engine::Vec3& position, float drive)
{
    if (m_PlayClock < m_NextSampleAt)
    {
        return false;
    }
    m_NextSampleAt = m_PlayClock + Options.StuckSeconds / static_cast<float>(SampleCount);
    bool stuck = false;
    if (m_SampleCountSeen >= SampleCount)
    {
        float driven = drive;
        for (const Sample& sample : m_Samples)
        {
            driven += sample.Drive;
        }
        driven /= static_cast<float>(SampleCount + 1);
        const Sample& oldest = m_Samples[static_cast<std::size_t>(m_SampleNext)];
        stuck = driven >= 0.35f && GroundDistance(position, oldest.Position) < Options.StuckDistance;
    }
    m_Samples[static_cast<std::size_t>(m_SampleNext)] = Sample{position, drive};
    m_SampleNext = (m_SampleNext + 1) % SampleCount;
    m_SampleCountSeen = stuck ? 0 : m_SampleCountSeen + 1;
    return stuck;
}

void Autopilot::Detour(const Engine::Vec3& wanted)
{
    ++m_Stats.Stucks;
    m_StuckRun = m_PlayClock - m_LastStuck < 4.0f ? m_StuckRun + 1 : 1;
    m_LastStuck = m_PlayClock;
    if (m_Hud->ShowsFastFormSet())
    {
        // No jumping in the fast form: back on foot first.
        if (m_Hud->IsUsable(HudControl::Fly1) && Tap(HudControl::Fly1))
        {
            m_LastFormChange = m_PlayClock;
        }
    }
    else if (!m_NearMonster && m_Hud->IsShown(HudControl::Jump) && Tap(HudControl::Jump))
    {
        m_LastJump = m_PlayClock;
    }
    const float side = m_Chance.Value() < 0.5f ? -1.0f : 1.0f;
    const float turn = std::min(90.0f + 30.0f * static_cast<float>(m_StuckRun - 1), 150.0f);
    m_DetourHeading = AutopilotSteering::Turned(wanted, side * turn);
    m_DetourLength = Options.DetourSeconds * static_cast<float>(std::min(m_StuckRun, 4));
    m_DetourUntil = m_PlayClock + m_DetourLength;
    m_DetourTurnUntil = m_PlayClock + 2.0f;
    m_PlanHeading = Engine::Vec3(0.0f); // plan afresh round the detour
    m_AvoidSide = 0.0f;
    m_LastSide = 0.0f;
    m_SideFlips = 0;
    ++m_Stats.Detours;
}

std::uint8_t& Autopilot::Visits(const Engine::Vec3& position)
{
    const float cell = std::max(Options.ExploreCell, 1.0f);
    const auto index = [&](float value, float origin)
    {
        const int i = static_cast<int>(std::floor((value - origin) / cell)) + GridSize / 2;
        return std::clamp(i, 0, GridSize - 1);
    };
    const int x = index(position.x, m_GridOrigin.x);
    const int z = index(position.z, m_GridOrigin.z);
    return m_Visited[static_cast<std::size_t>(z * GridSize + x)];
}

void Autopilot::MarkVisited(const Engine::Vec3& position)
{
    if (!m_HasGrid)
    {
        m_HasGrid = true;
        m_GridOrigin = position;
        m_Visited.fill(0);
        m_NextVisitMark = m_PlayClock;
    }
    if (m_PlayClock < m_NextVisitMark)
    {
        return;
    }
    m_NextVisitMark = m_PlayClock + VisitInterval;
    std::uint8_t& visits = Visits(position);
    if (visits < 255)
    {
        ++visits;
    }
}

void Autopilot::AnswerResult()
{
    m_Mode = Mode::Result;
    m_HudWasShown = false;
    if (m_Hud->Joystick() != nullptr)
    {
        m_Hud->SetStick(Engine::Vec2(0.0f));
    }
    if (!m_Hud->IsReady(AutopilotScreen::Result) || m_Clock - m_ScreenSince < Options.ReadDelay)
    {
        return;
    }
    const std::string_view headline = m_Hud->ResultHeadline();
    const bool won = headline == WonHeadline;
    const bool lost = headline == LostHeadline;
    const bool paused = headline == PausedHeadline;
    if (!won && !lost && !paused)
    {
        return; // not filled in yet
    }
    if (!m_ResultCounted)
    {
        m_ResultCounted = true;
        if (!paused)
        {
            m_Stats.LastHeadline = std::string(headline);
            m_Stats.TimeLeftAtEnd = m_Stats.TimeLeft;
            m_Stats.RunSecondsAtEnd = m_Stats.RunSeconds;
            ++(won ? m_Stats.Wins : m_Stats.Losses);
            Engine::Log::Info("Autopilot: the result reads {0} after {1:.1f} s of play", headline,
                              m_Stats.RunSeconds);
            // Decided once, on the pay just shown: the outfit it can afford is bought before going on.
            m_ShopAfterWin = won && Options.ShopAfterWin && AutopilotMenus::WantsStore();
            if (m_ShopAfterWin)
            {
                Engine::Log::Info("Autopilot: the store has an outfit for its coins; back to the menu");
            }
        }
    }
    const bool lastRun = Options.MenuAfterRuns > 0 && m_Stats.Runs >= Options.MenuAfterRuns;
    const ResultChoice onWin = m_ShopAfterWin || lastRun ? ResultChoice::Return : Options.OnWin;
    ResultChoice choice = paused ? ResultChoice::Continue : (won ? onWin : Options.OnLoss);
    if (won && choice == ResultChoice::Continue && m_FirstContinue >= 0.0f &&
        m_Clock - m_FirstContinue >= Options.ContinueTimeout)
    {
        choice = Options.ContinueFallback;
    }
    if (choice == ResultChoice::Wait)
    {
        return;
    }
    const HudControl control = choice == ResultChoice::Continue  ? HudControl::ResultContinue
                               : choice == ResultChoice::Restart ? HudControl::ResultRestart
                                                                 : HudControl::ResultReturn;
    // The same button again only after a while; a change of mind at once.
    if (control == m_LastAnswerControl && m_Clock - m_LastAnswer < Options.RetryInterval)
    {
        return;
    }
    m_LastAnswer = m_Clock;
    m_LastAnswerControl = control;
    if (Tap(control) && control == HudControl::ResultContinue && won && m_FirstContinue < 0.0f)
    {
        m_FirstContinue = m_Clock;
    }
}

void Autopilot::AnswerPrompt()
{
    m_Mode = Mode::Prompt;
    if (m_Hud->Joystick() != nullptr)
    {
        m_Hud->SetStick(Engine::Vec2(0.0f));
    }
    if (Options.OnPrompt == PromptChoice::Wait || !m_Hud->IsReady(AutopilotScreen::Prompt) ||
        m_Clock - m_ScreenSince < Options.ReadDelay || m_Clock - m_LastAnswer < Options.RetryInterval)
    {
        return;
    }
    const bool accept = Options.OnPrompt == PromptChoice::Accept || !m_Hud->IsShown(HudControl::PromptCancel);
    m_LastAnswer = m_Clock;
    Tap(accept ? HudControl::PromptSure : HudControl::PromptCancel);
}
} // namespace Quorvane
