#pragma once

#include "engine/rendering/Renderer.h"

#include <cstddef>
#include <vector>

namespace Engine
{
class ParticleSystemSubsystem;
class Random;

// A value drawn between Min and Max for each particle (equal for a constant).
struct FloatRange
{
    float Min = 0.0f;
    float Max = 0.0f;

    FloatRange() = default;
    FloatRange(float value) : Min(value), Max(value) {}
    FloatRange(float min, float max) : Min(min), Max(max) {}
    void Scale(float factor)
    {
        Min *= factor;
        Max *= factor;
    }
};

struct ParticleBurst
{
    float Time = 0.0f; // seconds into each cycle
    int Count = 10;
};

enum class ParticleShape
{
    Cone,   // from a disc of ShapeRadius, spreading up to ShapeAngle degrees around local +z
    Sphere, // from inside a ball of ShapeRadius, outwards
    Point,  // from the origin along local +z
};

enum class ParticleSpace
{
    Local, // particles move with the object (engine flames)
    World, // particles stay where they were emitted (smoke, sparks)
};

struct Particle
{
    Vec3 Position{0.0f}; // in the system's simulation space
    Vec3 Velocity{0.0f};
    float StartSize = 1.0f;
    float Age = 0.0f;
    float Lifetime = 1.0f;
};

// Sparks, smoke, flames: a cheap CPU simulation that the renderer draws as camera-facing quads.
// Particles live in an array sized once (SetMaxParticles); emission past the limit is dropped, so
// a running system never allocates. Random values come from the Application's Random, so effects
// are the same on every run with the same seed. Simulated by the ParticleSystemSubsystem in
// OnLateUpdate with scaled time, while the object is active in the hierarchy; turning the
// renderer off only hides it.
//
// Playback: Play starts a cycle of Duration seconds (after StartDelay) that emits EmissionRate
// particles per second plus the bursts; a looping system starts the next cycle, a one-shot stops
// emitting. IsPlaying is true from Play until Stop, or for a one-shot until its cycle is over and
// its last particle has died. Stop ends emission (live particles fade out naturally unless
// cleared). A system with PlayOnAwake plays each time its object becomes active (from the
// start when it is added to an active object); deactivating stops and clears it.
class ParticleSystem final : public Renderer
{
  public:
    ParticleSystem();
    ~ParticleSystem() override;

    float Duration = 5.0f;
    bool Looping = true;
    bool PlayOnAwake = true;
    float StartDelay = 0.0f;
    FloatRange StartLifetime{5.0f};
    FloatRange StartSpeed{5.0f};
    FloatRange StartSize{1.0f};
    Color StartColor{1.0f};
    Color EndTint{1.0f};       // multiplies StartColor at the end of a particle's life ([1,1,1,0] fades out)
    float EndSizeScale = 1.0f; // size at the end of life, relative to the start size
    float GravityModifier = 0.0f; // times the scene's gravity
    float EmissionRate = 10.0f;   // particles per second
    std::vector<ParticleBurst> Bursts;
    ParticleShape Shape = ParticleShape::Cone;
    float ShapeAngle = 25.0f;
    float ShapeRadius = 1.0f;
    ParticleSpace SimulationSpace = ParticleSpace::Local;

    int MaxParticles() const { return static_cast<int>(m_Particles.size()); }
    // Resizes the particle array (allocates); live particles past the new limit are dropped.
    void SetMaxParticles(int count);

    void Play();
    void Stop(bool clear = false);
    void Clear() { m_AliveCount = 0; }
    // Emits now, at most up to MaxParticles.
    void Emit(int count);
    bool IsPlaying() const { return m_Playing; }
    bool IsEmitting() const { return m_Playing && m_Emitting; }
    bool IsAlive() const { return m_Playing || m_AliveCount > 0; }
    // Seconds into the current cycle.
    float PlaybackTime() const { return m_CycleTime; }

    std::size_t ParticleCount() const { return m_AliveCount; }
    const Particle* Particles() const { return m_Particles.data(); }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Vec3 WorldPositionOf(const Particle& p) const;

    // One step of the simulation (the subsystem calls it).
    void Simulate(float dt, Random& random);

    // Renderer fields, and "duration", "looping", "playOnAwake", "startDelay", "startLifetime",
    // "startSpeed", "startSize" (a number or [min, max]), "startColor", "endTint", "endSizeScale",
    // "gravityModifier", "emissionRate", "bursts" ([{"time": 0, "count": 20}]), "maxParticles",
    // "shape" ("cone", "sphere", "point"), "angle", "radius", "simulationSpace" ("local", "world").
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  protected:
    void OnAddedToObject() override;
    void OnRemovedFromObject() override;
    void OnActiveInHierarchyChanged(bool active) override;

  private:
    void EmitWith(int count, Random& random);

    std::vector<Particle> m_Particles;
    std::size_t m_AliveCount = 0;
    bool m_Playing = false;
    bool m_Emitting = false;
    float m_DelayLeft = 0.0f;
    float m_CycleTime = 0.0f;
    float m_EmitDebt = 0.0f;
    ParticleSystemSubsystem* m_Simulator = nullptr;
};
} // namespace Engine
