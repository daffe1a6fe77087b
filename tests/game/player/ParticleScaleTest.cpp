/*
 * Checks that ParticleScale changes the start size and start speed of the particle system on its
 * own object, and copes with an object that has none.
 */
#include "game/player/ParticleScale.h"

#include "engine/app/Application.h"
#include "engine/rendering/ParticleSystem.h"

#include <gtest/gtest.h>

namespace
{
TEST(ParticleScale, ScalesStartSizeAndSpeedTogetherAndIgnoresObjectsWithoutParticles)
{
    Engine::Application app;
    Engine::Scene& scene = app.CreateScene("Test");
    Engine::GameObject& go = scene.CreateGameObject("Effect");
    auto& particles = go.AddComponent<Engine::ParticleSystem>();
    particles.StartSize = Engine::FloatRange(2.0f);
    particles.StartSpeed = Engine::FloatRange(4.0f);
    auto& scale = go.AddComponent<Quorvane::ParticleScale>();
    // The argument is added to one: 2 * 1.5 = 3 and 4 * 1.5 = 6.
    scale.UpdateScale(0.5f);
    EXPECT_FLOAT_EQ(particles.StartSize.Max, 3.0f);
    EXPECT_FLOAT_EQ(particles.StartSpeed.Max, 6.0f);
    // Reducing works on the current value, 3 * (1 - 0.5) = 1.5, not on the original 2.
    scale.ReduceScale(0.5f);
    EXPECT_FLOAT_EQ(particles.StartSize.Max, 1.5f);

    Engine::GameObject& empty = scene.CreateGameObject("Empty");
    empty.AddComponent<Quorvane::ParticleScale>().UpdateScale(1.0f); // nothing to scale, no harm
}
} // namespace
