/*
 * Moves transforms by random offsets laid over a remembered rest position. ShakePosition fills a
 * slot in m_Shakes and records the rest once per transform; OnLateUpdate then advances the slots,
 * ApplyOffsets writes rest plus summed offsets, and RunCompletions calls what Finish queued. That
 * order matters: callbacks run last, when the transforms are written and no loop over m_Shakes is
 * active, so they may start or kill shakes themselves.
 */
#include "engine/kits/Tween.h"

#include "engine/app/Application.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
Tween::Tween(Application& app) : m_App(app)
{
    m_Shakes.reserve(16);
    m_Rests.reserve(8);
    m_Completions.reserve(16);
}

Tween::~Tween() = default;

Tween::Rest* Tween::FindRest(const Transform* target)
{
    for (Rest& r : m_Rests)
    {
        if (r.Target.Get() == target && target)
        {
            return &r;
        }
    }
    return nullptr;
}

// Makes the old goal the new start, so the motion has no jump, then picks the next goal; the last
// segment aims at zero to end at rest.
void Tween::PickTarget(Shake& s)
{
    s.From = s.To;
    if (s.Segment >= s.Segments - 1)
    {
        s.To = Vec3(0.0f);
        return;
    }
    Random& random = m_App.Random();
    s.Angle = s.Angle - 180.0f + random.Range(-s.Randomness, s.Randomness);
    const float radians = s.Angle * Math::Deg2Rad;
    Vec3 dir(std::cos(radians), std::sin(radians), random.Range(-1.0f, 1.0f));
    dir = Math::Normalize(dir);
    // With 5 segments the goals are scaled by 0.8, 0.6, 0.4 and 0.2, and the fifth segment returns
    // to zero.
    const float fade = 1.0f - static_cast<float>(s.Segment + 1) / static_cast<float>(s.Segments);
    s.To = dir * s.Strength * fade;
}

TweenHandle Tween::ShakePosition(Transform& target, float duration, const Vec3& strength, int vibrato,
                                 float randomness, std::function<void()> onComplete)
{
    std::size_t slot = 0;
    while (slot < m_Shakes.size() && m_Shakes[slot].Active)
    {
        ++slot;
    }
    if (slot == m_Shakes.size())
    {
        m_Shakes.emplace_back();
    }
    Shake& s = m_Shakes[slot];
    // Counting up on each reuse makes handles to the slot's earlier shakes stale; the first use
    // gets 1.
    const std::uint32_t generation = s.Generation + 1;
    s = Shake{};
    s.Generation = generation;
    s.Active = true;
    s.Target = &target;
    s.Duration = std::max(duration, 0.0f);
    s.Strength = strength;
    s.Randomness = Math::Clamp(randomness, 0.0f, 180.0f);
    // Vibrato 10 for 0.5 s gives 5 segments; a zero duration still gives 1, so dividing by the
    // count is defined.
    s.Segments =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * s.Duration)));
    // The added 180 cancels the turn in PickTarget, leaving the first direction free over the
    // whole circle.
    s.Angle = m_App.Random().Range(0.0f, 360.0f) + 180.0f;
    s.OnComplete = std::move(onComplete);
    PickTarget(s);
    ++m_Running;

    // An existing rest must stay: another shake may be displacing the transform right now, so its
    // current position is not where it rests.
    if (!FindRest(&target))
    {
        m_Rests.push_back(Rest{Ref<Transform>(&target), target.LocalPosition(), target.LocalPosition()});
    }
    return TweenHandle{static_cast<std::uint32_t>(slot), generation};
}

bool Tween::IsRunning(TweenHandle handle) const
{
    return handle.Slot < m_Shakes.size() && m_Shakes[handle.Slot].Active &&
           m_Shakes[handle.Slot].Generation == handle.Generation;
}

void Tween::Finish(Shake& s, bool runCompletion)
{
    s.Active = false;
    s.Target.Reset();
    --m_Running;
    if (runCompletion && s.OnComplete)
    {
        m_Completions.push_back(std::move(s.OnComplete));
    }
    s.OnComplete = nullptr;
}

void Tween::ApplyOffsets()
{
    for (std::size_t i = 0; i < m_Rests.size();)
    {
        Rest& r = m_Rests[i];
        Transform* t = r.Target.Get();
        if (!t)
        {
            m_Rests.erase(m_Rests.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (t->LocalPosition() != r.LastSet)
        {
            r.Position = t->LocalPosition(); // moved by someone else: that is where it rests now
        }
        Vec3 total(0.0f);
        int shakes = 0;
        for (const Shake& s : m_Shakes)
        {
            if (s.Active && s.Target.Get() == t)
            {
                total += s.Offset;
                ++shakes;
            }
        }
        const Vec3 p = shakes > 0 ? r.Position + total : r.Position;
        t->SetLocalPosition(p);
        r.LastSet = p;
        // The last shake is gone and the rest is written back, so the entry can go; i stays, as
        // erase moved the next entry here.
        if (shakes == 0)
        {
            m_Rests.erase(m_Rests.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void Tween::RunCompletions()
{
    if (m_Completing)
    {
        return; // a completion that kills tweens: their completions run in this same pass
    }
    m_Completing = true;
    for (std::size_t i = 0; i < m_Completions.size(); ++i)
    {
        // Moved out first: fn may append to m_Completions and reallocate it. The index loop also
        // reaches such additions.
        auto fn = std::move(m_Completions[i]);
        fn();
    }
    m_Completions.clear();
    m_Completing = false;
}

void Tween::OnLateUpdate(float dt)
{
    if (m_Running == 0 && m_Rests.empty())
    {
        return;
    }
    for (Shake& s : m_Shakes)
    {
        if (!s.Active)
        {
            continue;
        }
        if (!s.Target)
        {
            Finish(s, false);
            continue;
        }
        s.Elapsed += dt;
        if (s.Elapsed >= s.Duration)
        {
            s.Offset = Vec3(0.0f);
            Finish(s, true);
            continue;
        }
        const float segmentTime = s.Duration / static_cast<float>(s.Segments);
        // With 5 segments over 0.5 s, an elapsed 0.25 s lies in segment 2, halfway through (t =
        // 0.5). A long frame may skip segments; the loop below still picks each goal in turn.
        const int segment = std::min(s.Segments - 1, static_cast<int>(s.Elapsed / segmentTime));
        while (s.Segment < segment)
        {
            ++s.Segment;
            PickTarget(s);
        }
        const float t = (s.Elapsed - static_cast<float>(s.Segment) * segmentTime) / segmentTime;
        s.Offset = Math::Lerp(s.From, s.To, t);
    }
    ApplyOffsets();
    RunCompletions();
}

void Tween::Kill(TweenHandle handle, bool complete)
{
    if (!IsRunning(handle))
    {
        return;
    }
    Shake& s = m_Shakes[handle.Slot];
    s.Offset = Vec3(0.0f);
    Finish(s, complete);
    ApplyOffsets();
    RunCompletions();
}

void Tween::KillAll(const Transform& target, bool complete)
{
    bool any = false;
    for (Shake& s : m_Shakes)
    {
        if (s.Active && s.Target.Get() == &target)
        {
            s.Offset = Vec3(0.0f);
            Finish(s, complete);
            any = true;
        }
    }
    if (any)
    {
        ApplyOffsets();
        RunCompletions();
    }
}
} // namespace Engine
