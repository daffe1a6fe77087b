/*
 * Connects the store's fighter, its drag area and the wardrobe through events. ShowFighter only
 * asks for the entity; the Player is known once OnShowEntitySuccess receives it, so BeginVisit has
 * to subscribe before that event is raised. The drag area and the fighter may arrive in either
 * order, since SetDragItem and OnShowEntitySuccess each link the two when the other is present.
 * During the visit OnPlayerDressing turns outfit events into changes on the fighter, and EndVisit
 * undoes the subscriptions and hides the entity.
 */
#include "game/forms/StoreStage.h"

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityManager.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventManager.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "game/data/DRPlayer.h"
#include "game/economy/DressingComponent.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Enums.h"
#include "game/entry/GameEntry.h"
#include "game/forms/UIExtension.h"
#include "game/modes/PlayerDressingEvent.h"
#include "game/player/FighterDressing.h"
#include "game/player/Player.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerExtension.h"
#include "game/world/AbsDragObject.h"

#include <memory>

namespace Quorvane
{
void StoreStage::OpenStoreForm()
{
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::StoreForm);
}

void StoreStage::ShowFighter(const DRPlayer& row)
{
    Framework::EntityManager& entities = GameEntry::Entity();
    // Kept before the show request so that EndVisit can hide the entity by id, whether or not a
    // Player has been received.
    m_MyPlayerEntityId = EntityExtension::GenerateSerialId(entities);
    auto data = std::make_shared<PlayerData>(m_MyPlayerEntityId, row, Engine::Math::Forward * 0.5f);
    data->SetRotation(Engine::Math::Euler(0.0f, 180.0f, 0.0f));
    PlayerExtension::ShowPlayer(entities, std::move(data));
}

void StoreStage::BeginVisit()
{
    Framework::EventManager& events = GameEntry::Event();
    m_Subscriptions.Bind<&StoreStage::OnShowEntitySuccess>(events, this);
    m_Subscriptions.Bind<&StoreStage::OnOpenUIFormSuccess>(events, this);
    m_Subscriptions.Bind<&StoreStage::OnPlayerDressing>(events, this);
}

// Subscriptions go first, so no handler of this stage runs for events raised while the fighter is
// being hidden. An id of 0 means no fighter was requested, and HasEntity covers one that is
// already gone, which makes a second call harmless.
void StoreStage::EndVisit()
{
    m_Subscriptions.Release();
    Framework::EntityManager& entities = GameEntry::Entity();
    if (m_MyPlayerEntityId != 0 && entities.HasEntity(m_MyPlayerEntityId))
    {
        entities.HideEntity(m_MyPlayerEntityId);
    }
    m_MyPlayer.Reset();
    m_MyPlayerEntityId = 0;
}

// A null target clears the stored drag area. Without a fighter the target is only remembered, and
// OnShowEntitySuccess links it later.
void StoreStage::SetDragItem(AbsDragObject* target)
{
    m_DragObject = target;
    Player* player = m_MyPlayer.Get();
    if (target != nullptr && player != nullptr)
    {
        target->SetTarget(&player->GetGameObject().GetTransform());
    }
}

AbsDragObject* StoreStage::DragObject() const
{
    return m_DragObject.Get();
}

Player* StoreStage::Fighter() const
{
    return m_MyPlayer.Get();
}

void StoreStage::OnShowEntitySuccess(Engine::Object* /*sender*/,
                                     const Framework::ShowEntitySuccessEventArgs& shown)
{
    Framework::Entity* entity = shown.Entity.Get();
    // The event is raised for entities of other kinds too; only one whose logic is a Player goes
    // further.
    auto* player = entity != nullptr ? dynamic_cast<Player*>(entity->Logic()) : nullptr;
    if (player == nullptr)
    {
        return;
    }
    m_MyPlayer = player;
    DressingComponent& wardrobe = GameEntry::Dressing();
    if (Engine::GameObject* bg = wardrobe.BgItem())
    {
        bg->SetActive(true);
    }
    if (AbsDragObject* drag = m_DragObject.Get())
    {
        drag->SetTarget(&player->GetGameObject().GetTransform());
    }
    // Dresses the newly shown fighter from the wardrobe, which covers outfit changes made before
    // it appeared.
    wardrobe.RefreshPlayerDressingInfo(FighterDressing(*player));
}

void StoreStage::OnOpenUIFormSuccess(Engine::Object* /*sender*/,
                                     const Framework::OpenUIFormSuccessEventArgs& /*e*/)
{
}

// Only the Finery type changes the fighter here; other types are ignored.
void StoreStage::OnPlayerDressing(Engine::Object* /*sender*/, const PlayerDressingEvent& dressing)
{
    if (dressing.StoreItemType != StoreItemType::Finery)
    {
        return;
    }
    DressingComponent& wardrobe = GameEntry::Dressing();
    // Putting on uses the event's id. Taking off ignores it: an event for 45007 with IsDressup
    // false dresses the fighter in the lowest Finery id, the same fallback StoreItem::TakeOff
    // records.
    const int id =
        dressing.IsDressup ? dressing.StoreItemId : wardrobe.GetMinIdByTableType(StoreItemType::Finery);
    // Nothing to dress yet: the outfit still counts as the current one for saving.
    const Player* player = m_MyPlayer.Get();
    wardrobe.ChangeFinery(player != nullptr ? FighterDressing(*player) : FighterDressing(), id);
}
} // namespace Quorvane
