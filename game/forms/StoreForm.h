#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/entry/Enums.h"
#include "game/forms/UGuiForm.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
class UIText;
class UIToggle;
} // namespace Engine

namespace Framework
{
class OpenUIFormSuccessEventArgs;
class UIFormLogic;
} // namespace Framework

namespace Quorvane
{
class AbsDragObject;
class OpenTooltipFormEvent;
class StoreItem;

// The outfit store, opened by the wardrobe's Enter over the store stage: the outfit slots (filled
// from the finery rows, one per frame, their icons loaded and cached by sprite name while the form
// is open), the coin balance (shown every frame), save, close, get-coins, the drag area that turns
// the store fighter and the tooltip panel with the slots' messages. Pooled by the form manager.
//
// Subscriptions: OpenTooltipFormEvent and the form-opened event live from OnOpen to OnClose, the
// toggle listener too. Layout paths: "StoreItems" (the slots, in display order), "FineryToggle",
// "CoinBar/CoinText", "Tooltip" with "Tooltip/TooltipText", "AddCoinBtn", "DragArea".
//
// Rewards from the host: "45006" and "45007" go to UnlockShopItem (the slot showing that outfit
// buys it at no cost); "Setting.AddCoin" adds its coins to the balance, which the form shows on
// its next frame (RefreshCoin shows it at once).
class StoreForm final : public UGuiForm
{
  public:
    static constexpr std::string_view AddCoinRewardKey = "Setting.AddCoin";
    static constexpr std::string_view SaveSucceededText = "保存形象成功！";
    static constexpr std::string_view SaveFailedText = "保存形象失败！请确认穿戴装扮都已购买后再试.";

    // Buttons.
    void OnCloseBtnClick();
    void OnSaveBtnClick();
    void OnTooltipCloseBtnClick();
    void OnAddCoinBtnClick();

    // The slot showing outfit id; null when none does.
    StoreItem* GetStoreItem(int id) const;
    // Reloads every slot of the type from its rows (one slot per frame).
    void RefreshStoreItems(StoreItemType storeItemType);
    void RefreshCoin();

    // The menu form the store brings back when it closes (the menu registers itself on open).
    static void SetMeunForm(Framework::UIFormLogic* menuForm);
    // The host's reward for a video outfit (key "45006" or "45007"): fires EventUnlockShopItem with
    // the key, queued, from `sender` (the host's message receiver); the open store's slot for that
    // outfit takes it.
    static void UnlockShopItem(std::string_view rewardKey, Engine::Object* sender = nullptr);

    const std::vector<Engine::Ref<StoreItem>>& StoreItems() const { return m_StoreItems; }
    bool TooltipShown() const;
    std::string TooltipMessage() const;
    std::size_t CachedSpriteCount() const { return m_SpritesDictionary.size(); }

  protected:
    void OnInit(const Engine::UserData& userData) override;
    void OnOpen(const Engine::UserData& userData) override;
    void OnClose(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    struct SlotRow
    {
        std::string SpriteName;
        int Id = 0;
        int Coin = 0;
        StoreItemType Type = StoreItemType::None;
    };

    void OnFineryToggle(bool isOn);
    void FillSlots(StoreItemType storeItemType);
    Engine::Routine FillSlot(Engine::Ref<StoreItem> storeItem, SlotRow row);
    void SetSprite(const std::string& spriteName, StoreItem& storeItem, int id, int coin,
                   StoreItemType storeItemType);
    void OnSpriteLoaded(const std::string& spriteName, const Engine::TexturePtr& texture,
                        const Engine::Ref<StoreItem>& item, int id, int coin, StoreItemType storeItemType);
    void OnOpenTooltipForm(Engine::Object* sender, const OpenTooltipFormEvent& e);
    void OnOpenUIFormSuccess(Engine::Object* sender, const Framework::OpenUIFormSuccessEventArgs& e);
    // For the open form; the form manager releases them after OnClose.
    void Subscribe();

    std::vector<Engine::Ref<StoreItem>> m_StoreItems;
    Engine::Ref<Engine::UIToggle> m_FineryToggle;
    Engine::Ref<Engine::UIText> m_CoinText;
    Engine::Ref<Engine::GameObject> m_Tooltip;
    Engine::Ref<Engine::UIText> m_TooltipText;
    Engine::Ref<Engine::GameObject> m_AddCoinBtn;
    Engine::Ref<AbsDragObject> m_DragObject;
    std::map<std::string, Engine::SpritePtr, std::less<>> m_SpritesDictionary;
    int m_ToggleListener = -1;
    int m_ShownCoins = -1;
    std::string m_CoinDigits;

    static inline Engine::Ref<Framework::UIFormLogic> s_MenuForm;
};
} // namespace Quorvane
