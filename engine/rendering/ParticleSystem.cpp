/*
 * Simulates particles in a fixed array whose first m_AliveCount entries are the live ones. A
 * system registers with the subsystem when added to an object, and the subsystem then calls
 * Simulate, which first ages and moves live particles and then advances the playback clock,
 * emitting for the time that passed. Bursts, the steady rate and manual Emit calls all end in
 * EmitWith, which fills the next free slots. Colour, size and world position are not stored but
 * computed from a particle's age and the current settings when asked for.
 */
#include "engine/rendering/ParticleSystem.h"

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/rendering/ParticleSystemSubsystem.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateContext.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine
{
ParticleSystem::ParticleSystem() : Renderer(RendererKind::Particles)
{
    m_Particles.resize(1000);
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::OnAddedToObject()
{
    Renderer::OnAddedToObject();
    // May be null when the application has no such subsystem; the system then isn't registered and
    // nothing here advances it.
    m_Simulator = ParticleSystemSubsystem::Of(GetApplication());
    if (m_Simulator)
    {
        m_Simulator->Add(*this);
    }
}

void ParticleSystem::OnRemovedFromObject()
{
    if (m_Simulator)
    {
        // The subsystem keeps a raw pointer and the destructor doesn't unregister, so this call is
        // what keeps a destroyed system out of its update loop.
        m_Simulator->Remove(*this);
        m_Simulator = nullptr;
    }
    Renderer::OnRemovedFromObject();
}

void ParticleSystem::OnActiveInHierarchyChanged(bool active)
{
    if (active && PlayOnAwake)
    {
        Play();
    }
    else if (!active)
    {
        // Inactive systems are not simulated, so particles left here would freeze and still be
        // there on reactivation.
        Stop(true);
    }
}

void ParticleSystem::SetMaxParticles(int count)
{
    m_Particles.resize(static_cast<std::size_t>(std::max(count, 0)));
    // A template's limit is far below the default 1000; the array keeps only what it can use.
    m_Particles.shrink_to_fit();
    m_AliveCount = std::min(m_AliveCount, m_Particles.size());
}

void ParticleSystem::Play()
{
    // Only a system that is still emitting ignores the call. A one-shot waiting for its last
    // particles restarts, delay included, and keeps those particles.
    if (m_Playing && m_Emitting)
    {
        return;
    }
    m_Playing = true;
    m_Emitting = true;
    m_DelayLeft = StartDelay;
    m_CycleTime = 0.0f;
    m_EmitDebt = 0.0f;
}

void ParticleSystem::Stop(bool clear)
{
    // Without clear the live particles stay in the array, and Simulate goes on ageing them because
    // it does so before it checks m_Playing.
    m_Playing = false;
    m_Emitting = false;
    if (clear)
    {
        Clear();
    }
}

void ParticleSystem::Emit(int count)
{
    EmitWith(count, GetApplication().Random());
}

Color ParticleSystem::ColorOf(const Particle& p) const
{
    // Fades from white to EndTint over the particle's life and multiplies by StartColor: with an
    // EndTint alpha of 0, a quarter of the way through leaves 0.75 of the alpha.
    const float t = p.Lifetime > 0.0f ? std::min(p.Age / p.Lifetime, 1.0f) : 1.0f;
    return StartColor * glm::mix(Color(1.0f), EndTint, t);
}

float ParticleSystem::SizeOf(const Particle& p) const
{
    const float t = p.Lifetime > 0.0f ? std::min(p.Age / p.Lifetime, 1.0f) : 1.0f;
    // A start size of 2 with EndSizeScale 0.5 is 2 * (1 - 0.5 * 0.5) = 1.5 at half life.
    return p.StartSize * (1.0f + (EndSizeScale - 1.0f) * t);
}

Vec3 ParticleSystem::WorldPositionOf(const Particle& p) const
{
    return SimulationSpace == ParticleSpace::World ? p.Position : GetTransform().TransformPoint(p.Position);
}

namespace
{
float Pick(const FloatRange& range, Random& random)
{
    // A constant range draws no random number, so turning a constant into a range shifts every
    // later draw in the shared sequence.
    return range.Min == range.Max ? range.Min : range.Min + (range.Max - range.Min) * random.Value();
}
} // namespace

void ParticleSystem::EmitWith(int count, Random& random)
{
    const Transform& transform = GetTransform();
    const bool world = SimulationSpace == ParticleSpace::World;
    for (int k = 0; k < count && m_AliveCount < m_Particles.size(); ++k)
    {
        Vec3 position(0.0f);
        Vec3 direction(0.0f, 0.0f, 1.0f);
        switch (Shape)
        {
        case ParticleShape::Cone:
        {
            // One draw places the particle on the disc and tilts it by the same fraction of the
            // angle, so particles from the rim spread the most.
            const float radial = std::sqrt(random.Value());
            // The square root above spreads particles evenly over the disc's area. A draw of 0.25
            // gives radial 0.5: half of ShapeRadius out and, at 25 degrees, tilted by 12.5.
            const float phi = 2.0f * Math::Pi * random.Value();
            const float tilt = ShapeAngle * Math::Deg2Rad * radial;
            position = Vec3(std::cos(phi), std::sin(phi), 0.0f) * (ShapeRadius * radial);
            direction = Vec3(std::cos(phi) * std::sin(tilt), std::sin(phi) * std::sin(tilt), std::cos(tilt));
            break;
        }
        case ParticleShape::Sphere:
        {
            // A uniform z with a uniform angle covers the sphere's surface evenly, and the cube
            // root below fills its volume evenly: a draw of 0.125 lands at half the radius.
            const float z = 2.0f * random.Value() - 1.0f;
            const float phi = 2.0f * Math::Pi * random.Value();
            const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = Vec3(r * std::cos(phi), r * std::sin(phi), z);
            position = direction * (ShapeRadius * std::cbrt(random.Value()));
            break;
        }
        case ParticleShape::Point:
            break;
        }
        // The slot may hold a dead particle, so every field is overwritten. World-space particles
        // are converted once, here, and no longer follow the object. The lifetime floor keeps Age
        // / Lifetime well defined.
        Particle& p = m_Particles[m_AliveCount++];
        const float speed = Pick(StartSpeed, random);
        p.Position = world ? transform.TransformPoint(position) : position;
        p.Velocity = (world ? transform.TransformDirection(direction) : direction) * speed;
        p.StartSize = Pick(StartSize, random);
        p.Lifetime = std::max(Pick(StartLifetime, random), 1e-3f);
        p.Age = 0.0f;
    }
}

void ParticleSystem::Simulate(float dt, Random& random)
{
    if (m_AliveCount > 0)
    {
        Vec3 gravity = GetGameObject().GetScene().Gravity() * GravityModifier;
        if (SimulationSpace == ParticleSpace::Local && GravityModifier != 0.0f)
        {
            // Local velocities turn with the object, so gravity is brought into its space to keep
            // pulling in the scene's direction.
            gravity = GetTransform().InverseTransformDirection(gravity);
        }
        for (std::size_t i = 0; i < m_AliveCount;)
        {
            Particle& p = m_Particles[i];
            p.Age += dt;
            if (p.Age >= p.Lifetime)
            {
                // The last live particle fills the gap, and i stays put so that it is stepped too,
                // exactly once. This changes the order of the array.
                p = m_Particles[--m_AliveCount];
                continue;
            }
            p.Velocity += gravity * dt;
            p.Position += p.Velocity * dt;
            ++i;
        }
    }
    if (!m_Playing)
    {
        return;
    }
    if (!m_Emitting)
    {
        if (m_AliveCount == 0)
        {
            m_Playing = false; // a one-shot's last particle has died
        }
        return;
    }
    float step = dt;
    if (m_DelayLeft > 0.0f)
    {
        m_DelayLeft -= step;
        if (m_DelayLeft > 0.0f)
        {
            return;
        }
        // The part of the step beyond the delay goes to the cycle: with 0.05 s left and a step of
        // 0.1, emission covers 0.05 s.
        step = -m_DelayLeft;
        m_DelayLeft = 0.0f;
    }
    // With a duration of 0 a looping system would never use up its step and the loop below would
    // not end.
    const float duration = std::max(Duration, 1e-3f);
    float from = m_CycleTime;
    float to = m_CycleTime + step;
    // Bursts whose time falls in [from, to) of this cycle, then of the next when the cycle wraps.
    for (;;)
    {
        // One pass per cycle touched: at 4.9 of 5 s, a step of 0.3 covers [4.9, 5) and then [0,
        // 0.2). The half-open interval fires a burst once per cycle, and one timed at or after the
        // duration does not fire.
        const float end = std::min(to, duration);
        for (const ParticleBurst& b : Bursts)
        {
            if (b.Time >= from && b.Time < end)
            {
                EmitWith(b.Count, random);
            }
        }
        // Carries fractions of a particle between steps: 10 per second at 0.04 s adds 0.4 a step,
        // so the third step reaches 1.2, emits one and keeps 0.2. Whole particles are deducted
        // even if the array is full, so dropped ones aren't made up later.
        m_EmitDebt += EmissionRate * (end - from);
        const int whole = static_cast<int>(m_EmitDebt);
        if (whole > 0)
        {
            m_EmitDebt -= static_cast<float>(whole);
            EmitWith(whole, random);
        }
        if (to < duration)
        {
            m_CycleTime = to;
            break;
        }
        if (!Looping)
        {
            m_CycleTime = duration;
            // m_Playing stays true, so a later Simulate can end playback once no particle is left.
            m_Emitting = false;
            break;
        }
        to -= duration;
        from = 0.0f;
        if (to <= 0.0f)
        {
            m_CycleTime = 0.0f;
            break;
        }
    }
}

namespace
{
// A missing key or a wrong form leaves `out` as it was; only the wrong form reports an error.
void ReadRange(const nlohmann::json& j, const char* key, FloatRange& out, TemplateContext& ctx)
{
    auto it = j.find(key);
    if (it == j.end())
    {
        return;
    }
    if (it->is_number())
    {
        out = FloatRange(it->get<float>());
    }
    else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
    {
        out = FloatRange((*it)[0].get<float>(), (*it)[1].get<float>());
    }
    else
    {
        ctx.Error(fmt::format("field '{0}' should be a number or [min, max]", key));
    }
}
} // namespace

void ParticleSystem::Deserialize(const nlohmann::json& fields, TemplateContext& ctx)
{
    Renderer::Deserialize(fields, ctx);
    Json::Read(fields, "duration", Duration, ctx);
    Json::Read(fields, "looping", Looping, ctx);
    Json::Read(fields, "playOnAwake", PlayOnAwake, ctx);
    Json::Read(fields, "startDelay", StartDelay, ctx);
    ReadRange(fields, "startLifetime", StartLifetime, ctx);
    ReadRange(fields, "startSpeed", StartSpeed, ctx);
    ReadRange(fields, "startSize", StartSize, ctx);
    Json::Read(fields, "startColor", StartColor, ctx);
    Json::Read(fields, "endTint", EndTint, ctx);
    Json::Read(fields, "endSizeScale", EndSizeScale, ctx);
    Json::Read(fields, "gravityModifier", GravityModifier, ctx);
    Json::Read(fields, "emissionRate", EmissionRate, ctx);
    Json::Read(fields, "angle", ShapeAngle, ctx);
    Json::Read(fields, "radius", ShapeRadius, ctx);
    int max = 0;
    if (Json::Read(fields, "maxParticles", max, ctx))
    {
        if (max < 0 || max > 100000)
        {
            ctx.Error("field 'maxParticles' should be between 0 and 100000");
        }
        else
        {
            SetMaxParticles(max);
        }
    }
    std::string text;
    if (Json::Read(fields, "shape", text, ctx))
    {
        if (text == "cone")
            Shape = ParticleShape::Cone;
        else if (text == "sphere")
            Shape = ParticleShape::Sphere;
        else if (text == "point")
            Shape = ParticleShape::Point;
        else
            ctx.Error(fmt::format("unknown shape '{0}' (cone, sphere or point)", text));
    }
    if (Json::Read(fields, "simulationSpace", text, ctx))
    {
        if (text == "local")
            SimulationSpace = ParticleSpace::Local;
        else if (text == "world")
            SimulationSpace = ParticleSpace::World;
        else
            ctx.Error(fmt::format("unknown simulation space '{0}' (local or world)", text));
    }
    if (auto it = fields.find("bursts"); it != fields.end())
    {
        // Collected separately so that one bad entry rejects the whole list and keeps the previous
        // Bursts.
        std::vector<ParticleBurst> bursts;
        bool ok = it->is_array();
        for (std::size_t i = 0; ok && i < it->size(); ++i)
        {
            const nlohmann::json& b = (*it)[i];
            ParticleBurst burst;
            // is_object must come first, since value() throws on anything else. A missing time
            // counts as 0; a count such as 2.5 is refused.
            ok = b.is_object() && b.value("time", 0.0) >= 0.0 && b.contains("count") &&
                 b["count"].is_number_integer();
            if (ok)
            {
                burst.Time = b.value("time", 0.0f);
                burst.Count = b["count"].get<int>();
                bursts.push_back(burst);
            }
        }
        if (ok)
        {
            Bursts = std::move(bursts);
        }
        else
        {
            ctx.Error("field 'bursts' should be a list of {\"time\": seconds, \"count\": n}");
        }
    }
}
} // namespace Engine
