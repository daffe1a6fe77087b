#pragma once

#include "engine/core/Object.h"
#include "framework/event/EventSubscriptions.h"
#include "game/economy/IStoreStage.h"

namespace Framework
{
class OpenUIFormSuccessEventArgs;
class ShowEntitySuccessEventArgs;
} // namespace Framework

namespace Quorvane
{
class PlayerDressingEvent;

// The store's stage in the game's own parts: opens StoreForm, shows the store's fighter (a Player
// entity) half a metre in front of the turntable's origin, hands it to the drag area and dresses it
// through the wardrobe when it is shown and when an outfit is tried on (PlayerDressingEvent). Its
// three subscriptions live from BeginVisit to EndVisit.
class StoreStage final : public Engine::Object, public IStoreStage
{
  public:
    void OpenStoreForm() override;
    void ShowFighter(const DRPlayer& row) override;
    void BeginVisit() override;
    void EndVisit() override;

    void SetDragItem(AbsDragObject* target) override;
    AbsDragObject* DragObject() const override;
    Player* Fighter() const override;

  private:
    void OnShowEntitySuccess(Engine::Object* sender, const Framework::ShowEntitySuccessEventArgs& e);
    void OnOpenUIFormSuccess(Engine::Object* sender, const Framework::OpenUIFormSuccessEventArgs& e);
    void OnPlayerDressing(Engine::Object* sender, const PlayerDressingEvent& e);

    Engine::Ref<Player> m_MyPlayer;
    Engine::Ref<AbsDragObject> m_DragObject;
    int m_MyPlayerEntityId = 0;
    Framework::EventSubscriptions m_Subscriptions;
};
} // namespace Quorvane
