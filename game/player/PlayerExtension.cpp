/*
 * Both overloads end in the same typed ShowEntity call: the one taking a row builds a PlayerData
 * and passes it to the other, so the group and logic type are chosen in one place.
 */
#include "game/player/PlayerExtension.h"

#include "game/entities/EntityExtension.h"
#include "game/player/Player.h"
#include "game/player/PlayerData.h"

namespace Quorvane
{
void PlayerExtension::ShowPlayer(Framework::EntityManager& entityComponent, std::shared_ptr<PlayerData> data)
{
    EntityExtension::ShowEntity<Player>(entityComponent, PlayerGroup, std::move(data));
}

void PlayerExtension::ShowPlayer(Framework::EntityManager& entityComponent, int entityId,
                                 const DRPlayer& playerInfo, const Engine::Vec3& position)
{
    ShowPlayer(entityComponent, std::make_shared<PlayerData>(entityId, playerInfo, position));
}
} // namespace Quorvane
