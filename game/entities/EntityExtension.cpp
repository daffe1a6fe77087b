/*
 * Turns a game-side show request into a call on the entity manager. The typed helpers fix the
 * logic class and the group, then all go through ShowEntity, which uses the data's type id to find
 * the table row and takes the asset path from it. The data object itself travels on as the user
 * data of the show. Find, hide and attach are thin calls on the same manager.
 */
#include "game/entities/EntityExtension.h"

#include "engine/core/Log.h"
#include "framework/entity/EntityManager.h"
#include "game/data/DREntity.h"
#include "game/data/DataTableUtility.h"
#include "game/entities/CarBoomEffect.h"
#include "game/entities/Entity.h"
#include "game/entities/HitEffect.h"
#include "game/entities/MapCamera.h"
#include "game/entry/GameEntry.h"

namespace Quorvane
{
int EntityExtension::GenerateSerialId(Framework::EntityManager& /*entityComponent*/)
{
    // Decrements before returning, so the first id is -1 and 0 is never handed out.
    return --s_SerialId;
}

void EntityExtension::ShowEntity(Framework::EntityManager& entityComponent,
                                 const Framework::LogicType& logicType, std::string_view entityGroup,
                                 std::shared_ptr<EntityData> data)
{
    if (!data)
    {
        Engine::Log::Warning("Data is invalid.");
        return;
    }
    const DREntity* row = DataTableUtility::GetData<DREntity>(GameEntry::DataTable(), data->TypeId());
    if (row == nullptr)
    {
        Engine::Log::Warning("Can not load entity id '{0}' from data table.", data->TypeId());
        return;
    }
    // Read before the call below because the order in which arguments are evaluated is
    // unspecified: data could already be moved from, and so null, when its id is needed.
    const int entityId = data->Id();
    entityComponent.ShowEntity(entityId, logicType, row->AssetPath(), entityGroup, 0,
                               Engine::UserData(std::move(data)));
}

void EntityExtension::ShowHitEffect(Framework::EntityManager& entityComponent,
                                    std::shared_ptr<EffectData> data)
{
    ShowEntity<HitEffect>(entityComponent, "HitEffect", std::move(data));
}

void EntityExtension::ShowCarEffect(Framework::EntityManager& entityComponent,
                                    std::shared_ptr<CarBoomEffectData> data)
{
    ShowEntity<CarBoomEffect>(entityComponent, "Boom", std::move(data));
}

void EntityExtension::ShowMapCamera(Framework::EntityManager& entityComponent,
                                    std::shared_ptr<MapCameraData> data)
{
    ShowEntity<MapCamera>(entityComponent, "MapCamera", std::move(data));
}

void EntityExtension::HideEntity(Framework::EntityManager& entityComponent, Entity& entity)
{
    entityComponent.HideEntity(entity);
}

Entity* EntityExtension::GetGameEntity(Framework::EntityManager& entityComponent, int entityId)
{
    Framework::Entity* entity = entityComponent.GetEntity(entityId);
    // The cast also gives null when the entity's logic does not derive from the game's Entity
    // class.
    return entity == nullptr ? nullptr : dynamic_cast<Entity*>(entity->Logic());
}

void EntityExtension::AttachEntity(Framework::EntityManager& entityComponent, Entity& entity, int ownerId,
                                   std::string_view parentTransformPath, const Engine::UserData& userData)
{
    entityComponent.AttachEntity(entity, ownerId, parentTransformPath, userData);
}
} // namespace Quorvane
