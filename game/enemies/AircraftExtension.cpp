/*
 * Forwards sky monster data to the entity manager, fixing the logic type and the group name so
 * that callers supply neither.
 */
#include "game/enemies/AircraftExtension.h"

#include "game/enemies/Aircraft.h"
#include "game/entities/EntityExtension.h"

namespace Quorvane
{
void AircraftExtension::ShowAircraft(Framework::EntityManager& entityComponent,
                                     std::shared_ptr<AircraftData> data)
{
    EntityExtension::ShowEntity<Aircraft>(entityComponent, "Aircraft", std::move(data));
}
} // namespace Quorvane
