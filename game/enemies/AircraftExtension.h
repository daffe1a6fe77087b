#pragma once

#include "game/enemies/AircraftData.h"

#include <memory>

namespace Framework
{
class EntityManager;
}

namespace Quorvane
{
// The typed show of sky monsters, one line over EntityExtension::ShowEntity: logic Aircraft, group
// "Aircraft". Kept beside the monsters so that the entity utility does not depend on them.
class AircraftExtension
{
  public:
    static void ShowAircraft(Framework::EntityManager& entityComponent, std::shared_ptr<AircraftData> data);
};
} // namespace Quorvane
