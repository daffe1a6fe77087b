#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string_view>

namespace Framework
{
class EntityManager;
}

namespace Quorvane
{
class DRPlayer;
class PlayerData;

// How game code shows the fighter: the typed show of the entity extensions for Player, in the group
// "Player". The entity manager passed is always GameEntry::Entity(). Main thread only.
class PlayerExtension
{
  public:
    static constexpr std::string_view PlayerGroup = "Player";

    // Shows data.Id() with the logic Player from the asset its entity row names (the warnings of
    // EntityExtension::ShowEntity for missing data or a missing row).
    static void ShowPlayer(Framework::EntityManager& entityComponent, std::shared_ptr<PlayerData> data);
    // The same with the fighter's data made from a Player row, as the game modes ask for it.
    static void ShowPlayer(Framework::EntityManager& entityComponent, int entityId,
                           const DRPlayer& playerInfo, const Engine::Vec3& position);
};
} // namespace Quorvane
