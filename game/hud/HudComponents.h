#pragma once

namespace Engine
{
class ComponentRegistry;
}

namespace Quorvane
{
// Registers the in-game HUD by its layout type names: "GameForm" with the methods its buttons bind,
// and its widgets "SkillCd" and "MonsterInfo". Call once per Application.
void RegisterHudComponents(Engine::ComponentRegistry& registry);
} // namespace Quorvane
