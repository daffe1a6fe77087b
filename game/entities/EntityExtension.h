#pragma once

#include "engine/core/Object.h"
#include "framework/entity/LogicType.h"
#include "game/entities/CarBoomEffectData.h"
#include "game/entities/EffectData.h"
#include "game/entities/EntityData.h"
#include "game/entities/MapCameraData.h"

#include <memory>
#include <string_view>

namespace Framework
{
class EntityManager;
}

namespace Quorvane
{
class Entity;

// How game code shows, finds, attaches and hides entities, and where entity ids come from. The
// entity manager passed first is always GameEntry::Entity(); rows are read from GameEntry's data
// table store. Main thread only.
//
// A typed show is one line over ShowEntity<TLogic>(entityComponent, group, data): a later kind adds
//     static void ShowPlayer(Framework::EntityManager& e, std::shared_ptr<PlayerData> data)
//     { ShowEntity<Player>(e, "Player", std::move(data)); }
class EntityExtension
{
  public:
    // -1, -2, -3 ... for the whole process: the counter is never reset, so ids never repeat.
    static int GenerateSerialId(Framework::EntityManager& entityComponent);
    // The last id handed out (0 before the first); for tests and the debugger.
    static int LastSerialId() { return s_SerialId; }

    // Asks the manager to show data.Id() with logic TLogic in the group, from the asset that the
    // entity row data.TypeId() names. Empty data: warning "Data is invalid."; a type id without a
    // row: warning "Can not load entity id '{0}' from data table."; nothing is shown in both cases.
    template <typename TLogic>
    static void ShowEntity(Framework::EntityManager& entityComponent, std::string_view entityGroup,
                           std::shared_ptr<EntityData> data)
    {
        ShowEntity(entityComponent, Framework::LogicType::Of<TLogic>(), entityGroup, std::move(data));
    }

    // Group "HitEffect".
    static void ShowHitEffect(Framework::EntityManager& entityComponent, std::shared_ptr<EffectData> data);
    // Group "Boom".
    static void ShowCarEffect(Framework::EntityManager& entityComponent,
                              std::shared_ptr<CarBoomEffectData> data);
    // Group "MapCamera".
    static void ShowMapCamera(Framework::EntityManager& entityComponent, std::shared_ptr<MapCameraData> data);

    // Hides the framework entity that the logic belongs to.
    static void HideEntity(Framework::EntityManager& entityComponent, Entity& entity);
    // The game logic of the shown entity with that id; null when there is none (or it has no game logic).
    static Entity* GetGameEntity(Framework::EntityManager& entityComponent, int entityId);
    // Attaches the entity below the entity ownerId at the transform path (empty: its root).
    static void AttachEntity(Framework::EntityManager& entityComponent, Entity& entity, int ownerId,
                             std::string_view parentTransformPath = {},
                             const Engine::UserData& userData = {});

  private:
    static void ShowEntity(Framework::EntityManager& entityComponent, const Framework::LogicType& logicType,
                           std::string_view entityGroup, std::shared_ptr<EntityData> data);

    static inline int s_SerialId = 0;
};
} // namespace Quorvane
