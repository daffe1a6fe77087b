#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "framework/event/EventSubscriptions.h"
#include "game/entry/Enums.h"

#include <string>
#include <string_view>

namespace Engine
{
class GameObject;
class UIButton;
class UIImage;
class UIText;
} // namespace Engine

namespace Framework
{
class GameEventArgs;
}

namespace Quorvane
{
class EventUnlockShopItem;
class StoreForm;

// One outfit slot of the store: its icon (a button that tries the outfit on), its price and one
// action button whose label and action follow the outfit's state: "购买" buys, "装备" wears, "卸下"
// takes off (and the equipped marker shows). The two video outfits cost no coins, show
// "观看视频解锁" with a video badge until unlocked, and are bought by the host's reward for their key.
//
// Layout paths (from the slot's object): "BgImage/ContentImage" (icon and try-on button, added when
// missing), "CoinText", "VariableButton" with "VariableButton/Text", "DressImage" (the equipped
// marker) and "videoIcon". Owned by its object in the store form's layout; the reward handler lives
// from the slot's creation to its destruction.
class StoreItem final : public Engine::Behaviour
{
  public:
    static constexpr int VideoOutfitA = 45006;
    static constexpr int VideoOutfitB = 45007;
    static constexpr std::string_view BuyLabel = "购买";
    static constexpr std::string_view EquipLabel = "装备";
    static constexpr std::string_view TakeOffLabel = "卸下";
    static constexpr std::string_view VideoPriceText = "观看视频解锁";
    static constexpr std::string_view BuySucceededText = "购买成功";
    static constexpr std::string_view TooFewCoinsText = "购买失败，请确认金币足以购买本商品后再购买！";

    static bool IsVideoOutfit(int id) { return id == VideoOutfitA || id == VideoOutfitB; }

    void Refresh(int id, Engine::SpritePtr sprite, int coin, StoreItemType storeItemType);
    void RefreshInternal();
    int GetItemId() const { return m_ItemId; }
    void SetStoreForm(StoreForm* storeForm);

    // The video outfits' reward (EventUnlockShopItem): only the slot showing that id acts.
    void AdUnlock(Engine::Object* sender, const EventUnlockShopItem& e);

    void OnVariableButtonClick();
    void OnTryDressBtnClick();

    int NeedCoin() const { return m_NeedCoin; }
    StoreItemType ItemType() const { return m_StoreItemType; }
    const Engine::SpritePtr& Icon() const { return m_Icon; }
    // The action button's label and whether the equipped marker shows.
    std::string ButtonLabel() const;
    bool IsEquipped() const { return m_IsEquipped; }

    void Awake() override;
    void OnDestroy() override;

  private:
    using Action = void (StoreItem::*)();
    void Buy();
    void Equip();
    void TakeOff();
    void Bind(Action action, std::string_view label);
    void SetCoinText(std::string_view text);
    void SetVideoIconActive(bool active);
    // A message in the store's tooltip panel, next frame.
    void SendMessage(std::string_view text);
    void ReloadSlots();

    int m_ItemId = 0;
    int m_NeedCoin = 0;
    StoreItemType m_StoreItemType = StoreItemType::None;
    bool m_IsEquipped = false;
    Engine::SpritePtr m_Icon;
    Engine::Ref<Engine::UIImage> m_ItemImage;
    Engine::Ref<Engine::UIText> m_CoinText;
    Engine::Ref<Engine::UIButton> m_VariableButton;
    Engine::Ref<Engine::UIText> m_VariableButtonText;
    Action m_VariableButtonEvent = nullptr;
    Engine::Ref<Engine::GameObject> m_DressImage;
    Engine::Ref<Engine::UIButton> m_ContentButton;
    Engine::Ref<StoreForm> m_StoreForm;
    bool m_Created = false;
    // The slot hears its video reward for its whole life, open store or not.
    Framework::EventSubscriptions m_Subscriptions;
};
} // namespace Quorvane
