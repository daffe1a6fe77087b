/*
 * Requests a ground monster from the entity manager, moving the caller's share of the data into
 * the typed show call.
 */
#include "game/enemies/MonsterExtension.h"

#include "game/enemies/Monster.h"
#include "game/entities/EntityExtension.h"

namespace Quorvane
{
void MonsterExtension::ShowMonster(Framework::EntityManager& entityComponent,
                                   std::shared_ptr<MonsterData> data)
{
    EntityExtension::ShowEntity<Monster>(entityComponent, "Monster", std::move(data));
}
} // namespace Quorvane
