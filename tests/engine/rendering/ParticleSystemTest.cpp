/*
 * Runs particle systems inside a real application and inspects the live particles after a chosen
 * number of frames. The tests cover repeatable randomness from the application seed, emission by
 * rate and burst under a particle cap, and what stopping, disabling and deactivating do. Settings
 * that must hold from the first moment are made while the object is inactive, because activation
 * starts playback.
 */
#include "engine/rendering/ParticleSystem.h"

#include "engine/app/Application.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
using namespace Engine;

// Returns copies of the positions, since the application and its particles are gone once this
// function returns.
std::vector<Vec3> RunSparks(std::uint64_t seed)
{
    Application app(ApplicationDesc{{}, seed});
    GameObject& go = app.CreateScene("Test").CreateGameObject("Sparks");
    auto& sparks = go.AddComponent<ParticleSystem>();
    // Real ranges rather than fixed values, so speed and lifetime depend on random draws and a
    // different seed can show.
    sparks.StartSpeed = FloatRange(2.0f, 6.0f);
    sparks.StartLifetime = FloatRange(0.5f, 1.0f);
    sparks.GravityModifier = 1.0f;
    sparks.SimulationSpace = ParticleSpace::World;
    app.RunFrames(20);
    std::vector<Vec3> positions;
    for (std::size_t i = 0; i < sparks.ParticleCount(); ++i)
    {
        positions.push_back(sparks.Particles()[i].Position);
    }
    return positions;
}

TEST(ParticleSystem, EmitsTheSameParticlesForTheSameSeed)
{
    const std::vector<Vec3> a = RunSparks(7), b = RunSparks(7), c = RunSparks(8);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(ParticleSystem, EmitsAtItsRateAndBurstsAndAOneShotEnds)
{
    Application app;
    GameObject& go = app.CreateScene("Test").CreateGameObject("Blast");
    go.SetActive(false);
    auto& blast = go.AddComponent<ParticleSystem>();
    blast.Looping = false;
    blast.Duration = 1.0f;
    blast.EmissionRate = 30.0f;
    blast.Bursts = {ParticleBurst{0.0f, 50}};
    blast.StartLifetime = FloatRange(0.25f);
    // The cap leaves room for the burst of 50 plus ten more.
    blast.SetMaxParticles(60);
    go.SetActive(true); // plays on awake
    ASSERT_TRUE(blast.IsPlaying());
    app.Tick(0.1f);
    EXPECT_EQ(blast.ParticleCount(), 53u); // the burst and 0.1 s x 30
    app.RunFrames(4, 0.1f);
    EXPECT_LE(blast.ParticleCount(), 60u); // capped by the preallocated array
    // Total time is now 1.5 s, past the 1 s cycle plus the 0.25 s life of a particle emitted at
    // its very end.
    app.RunFrames(10, 0.1f);
    EXPECT_FALSE(blast.IsPlaying()); // cycle over, last particle dead
    EXPECT_EQ(blast.ParticleCount(), 0u);
}

TEST(ParticleSystem, StopEndsEmissionAndHidingTheRendererKeepsSimulating)
{
    Application app;
    GameObject& go = app.CreateScene("Test").CreateGameObject("Flame");
    auto& flame = go.AddComponent<ParticleSystem>();
    // The enabled flag governs drawing here; particles still appear in the next ten frames.
    flame.SetEnabled(false);
    app.RunFrames(10);
    EXPECT_GT(flame.ParticleCount(), 0u);
    flame.StartSize.Scale(1.5f);
    EXPECT_FLOAT_EQ(flame.StartSize.Min, 1.5f);
    flame.Stop();
    EXPECT_FALSE(flame.IsPlaying());
    const std::size_t alive = flame.ParticleCount();
    app.Tick(1.0f / 60);
    EXPECT_EQ(flame.ParticleCount(), alive); // none new, none old enough to die yet
    // Unlike Stop, which lets live particles age out, deactivating the object drops them at once.
    go.SetActive(false);
    EXPECT_EQ(flame.ParticleCount(), 0u);
}
} // namespace
