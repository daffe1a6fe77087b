#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Quorvane
{
// The enemies' component types by name: "Monster" (the logic, for templates that carry it with its
// fields) and "MonsterAnimation" with the clip events "Attack", "AttackPlayer", "PlaySFX",
// "Check4Hit", "Death", "Shoot" and "AddForce" (a float); likewise "Boss" and "BossAnimation", the
// logic "BossSkill", "Bullet", the minimap marker "MonsterMap" and the pickup "StageProperty".
// Called once per Application by the game's component registration.
void RegisterEnemyComponents(Engine::ComponentRegistry& registry);
} // namespace Quorvane
