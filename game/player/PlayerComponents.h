#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Quorvane
{
// Registers the fighter's component types by name, with every method its clips may call by name:
// Player, PlayerAnimation, PlayerAircraftAnimation and the markers PlayerBody, PlayerEngine,
// WeaponPoint, WeaponEffectPoint and ParticleScale, and the civilians' FreeManAnimation. Called once per
// Application by the game's set-up; registering again is harmless.
void RegisterPlayerComponents(Engine::ComponentRegistry& registry);
} // namespace Quorvane
