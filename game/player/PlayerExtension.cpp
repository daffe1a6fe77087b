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
} // namespace Quorvane
