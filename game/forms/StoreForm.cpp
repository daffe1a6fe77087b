/*
 * Shows the outfits on sale in a fixed set of slots found once in OnInit. Each open refills them:
 * FillSlots matches slots to rows by position, starts a routine per row, and SetSprite takes the
 * icon from the cache or loads it, with OnSpriteLoaded finishing the job later. Since loads can
 * outlast the form or a slot, their callbacks go through Refs and check them on arrival. The coin
 * text is polled every update instead of being driven by an event, and slot messages reach the
 * tooltip through the event manager.
 */
#include "game/forms/StoreForm.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/resource/ResourceManager.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIFormLogic.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRStoreItemBase.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/entry/GameEntry.h"
#include "game/forms/StoreItem.h"
#include "game/hostservices/AdComponent.h"
#include "game/modes/EventUnlockShopItem.h"
#include "game/modes/OpenTooltipFormEvent.h"
#include "game/world/AbsDragObject.h"

#include <string>

namespace Quorvane
{
void StoreForm::SetMeunForm(Framework::UIFormLogic* menuForm)
{
    s_MenuForm = menuForm;
}

void StoreForm::UnlockShopItem(std::string_view rewardKey, Engine::Object* sender)
{
    auto* e = Framework::ReferencePool::Acquire<EventUnlockShopItem>();
    // Copies the characters, so the event does not depend on the caller's key staying alive until
    // it is handled.
    e->ShopItemId.assign(rewardKey);
    GameEntry::Event().Fire(sender, e);
}

void StoreForm::OnInit(const Engine::UserData& userData)
{
    UGuiForm::OnInit(userData);
    m_StoreItems.clear();
    if (Engine::GameObject* slots = FindObject("StoreItems"))
    {
        for (StoreItem* item : slots->GetComponentsInChildren<StoreItem>(true))
        {
            m_StoreItems.emplace_back(item);
        }
    }
    m_FineryToggle = FindWidget<Engine::UIToggle>("FineryToggle");
    m_CoinText = FindWidget<Engine::UIText>("CoinBar/CoinText");
    m_Tooltip = FindObject("Tooltip");
    m_TooltipText = FindWidget<Engine::UIText>("Tooltip/TooltipText");
    m_AddCoinBtn = FindObject("AddCoinBtn");
    m_DragObject = FindWidget<AbsDragObject>("DragArea");
}

void StoreForm::Subscribe()
{
    Framework::EventManager& events = GameEntry::Event();
    Subscriptions().Bind<&StoreForm::OnOpenTooltipForm>(events, this);
    Subscriptions().Bind<&StoreForm::OnOpenUIFormSuccess>(events, this);
}

void StoreForm::OnOpen(const Engine::UserData& userData)
{
    UGuiForm::OnOpen(userData);
    GameEntry::Ad().ShowNativeAd({});
    // Hands over the drag area found in OnInit; this is null if the layout has none.
    GameEntry::Dressing().SetDragItem(m_DragObject.Get());
    Subscribe();
    m_SpritesDictionary.clear();
    if (Engine::GameObject* tooltip = m_Tooltip.Get())
    {
        tooltip->SetActive(false);
    }
    if (Engine::UIToggle* toggle = m_FineryToggle.Get())
    {
        m_ToggleListener = toggle->OnValueChanged.AddListener([this](bool isOn) { OnFineryToggle(isOn); });
        toggle->SetIsOn(true, false);
    }
    // Called directly, so the slots are filled on every open whatever state the toggle was left
    // in.
    OnFineryToggle(true);
    RefreshCoin();
    for (const Engine::Ref<StoreItem>& item : m_StoreItems)
    {
        if (StoreItem* slot = item.Get())
        {
            slot->SetStoreForm(this);
        }
    }
}

void StoreForm::OnClose(bool isShutdown, const Engine::UserData& userData)
{
    UGuiForm::OnClose(isShutdown, userData);
    // -1 marks that no listener is registered, so a close without a matching add removes nothing.
    // Without the removal a pooled form would gain one more listener, and one more refill per
    // toggle, with each open.
    if (Engine::UIToggle* toggle = m_FineryToggle.Get(); toggle != nullptr && m_ToggleListener >= 0)
    {
        toggle->OnValueChanged.RemoveListener(m_ToggleListener);
    }
    m_ToggleListener = -1;
    m_SpritesDictionary.clear();
}

void StoreForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    RefreshCoin();
}

// Compares the text as well as the number, so the balance is written again if something else
// changed the widget. The starting value of -1 and the empty digits make the first call write. For
// example, going from 120 to 150 fails the number test and sets "150".
void StoreForm::RefreshCoin()
{
    const int coins = GameEntry::Coin().CoinCount();
    Engine::UIText* text = m_CoinText.Get();
    // Only a changed balance is formatted again, so a still store allocates nothing per frame.
    if (text == nullptr || (coins == m_ShownCoins && text->Text() == m_CoinDigits))
    {
        return;
    }
    m_ShownCoins = coins;
    m_CoinDigits = std::to_string(coins);
    text->SetText(m_CoinDigits);
}

// Switching off does nothing and leaves the slots as they are. OnOpen comes through here too, so
// opening the store also plays the click sound.
void StoreForm::OnFineryToggle(bool isOn)
{
    if (!isOn)
    {
        return;
    }
    PlayUISound(ClickUISoundId);
    FillSlots(StoreItemType::Finery);
}

void StoreForm::RefreshStoreItems(StoreItemType storeItemType)
{
    FillSlots(storeItemType);
}

// Pairs slot i with row i. With 5 slots and 3 rows, slots 0 to 2 are switched on and filled while
// 3 and 4 are switched off; with 7 rows, the last two are not shown. Types other than Finery leave
// the slots untouched.
void StoreForm::FillSlots(StoreItemType storeItemType)
{
    if (storeItemType != StoreItemType::Finery)
    {
        return;
    }
    const std::vector<const DRStoreItemBase*> rows = GameEntry::Dressing().GetSotreItems();
    for (std::size_t i = 0; i < m_StoreItems.size(); ++i)
    {
        if (StoreItem* slot = m_StoreItems[i].Get())
        {
            slot->GetGameObject().SetActive(i < rows.size());
        }
    }
    for (std::size_t i = 0; i < m_StoreItems.size() && i < rows.size(); ++i)
    {
        const DRStoreItemBase& row = *rows[i];
        StartRoutine(
            FillSlot(m_StoreItems[i], SlotRow{row.SpriteName(), row.Id(), row.Coin(), row.StoreItemType()}));
    }
}

// Takes both parameters by value because a coroutine keeps its own copies of them, whereas a
// reference to the caller's temporary SlotRow could dangle. The slot is filled before the wait,
// not after it.
Engine::Routine StoreForm::FillSlot(Engine::Ref<StoreItem> storeItem, SlotRow row)
{
    if (StoreItem* slot = storeItem.Get())
    {
        SetSprite(row.SpriteName, *slot, row.Id, row.Coin, row.Type);
    }
    co_await Engine::NextFrame{};
}

void StoreForm::SetSprite(const std::string& spriteName, StoreItem& storeItem, int id, int coin,
                          StoreItemType storeItemType)
{
    // A cached icon refreshes the slot straight away; otherwise the slot keeps its old contents
    // until the load succeeds, and a failed load only logs.
    if (auto cached = m_SpritesDictionary.find(spriteName); cached != m_SpritesDictionary.end())
    {
        storeItem.Refresh(id, cached->second, coin, storeItemType);
        return;
    }
    Framework::ResourceManager* resources = GameEntry::Resource();
    if (resources == nullptr)
    {
        Engine::Log::Warning("加载图片失败");
        return;
    }
    // The load may finish after the form or the slot is gone, so the callback holds Refs. It also
    // copies spriteName, which refers to a string inside the routine and would not outlive it.
    Engine::Ref<StoreForm> self(this);
    Engine::Ref<StoreItem> item(&storeItem);
    Framework::LoadAssetCallbacks callbacks;
    callbacks.OnSuccess = [self, item, spriteName, id, coin, storeItemType](
                              const std::string& /*assetPath*/, const Framework::LoadedAsset& asset,
                              float /*duration*/, const Engine::UserData& /*userData*/)
    {
        if (!asset.Texture)
        {
            Engine::Log::Warning("加载图片失败");
            return;
        }
        if (StoreForm* form = self.Get())
        {
            form->OnSpriteLoaded(spriteName, asset.Texture, item, id, coin, storeItemType);
        }
    };
    callbacks.OnFailure = [](const std::string& /*assetPath*/, std::string_view /*errorMessage*/,
                             const Engine::UserData& /*userData*/) { Engine::Log::Warning("加载图片失败"); };
    resources->LoadAsset(AssetUtility::GetUISpriteAsset(spriteName), Framework::AssetKind::Texture,
                         std::move(callbacks));
}

void StoreForm::OnSpriteLoaded(const std::string& spriteName, const Engine::TexturePtr& texture,
                               const Engine::Ref<StoreItem>& item, int id, int coin,
                               StoreItemType storeItemType)
{
    auto sprite = std::make_shared<Engine::Sprite>(spriteName, texture);
    // A texture without width or height is refused here, before it can reach the slot or the
    // cache.
    if (texture->Width <= 0 || texture->Height <= 0)
    {
        Engine::Log::Warning("加载Sprite失败");
        return;
    }
    sprite->Pivot = {0.5f, 0.5f};
    // A form closed meanwhile keeps no sprites; its slot still shows the picture.
    if (StoreItem* slot = item.Get())
    {
        slot->Refresh(id, sprite, coin, storeItemType);
    }
    if (!Available())
    {
        return;
    }
    // Two slots with the same sprite name can both start a load, because the cache is filled only
    // on arrival. The second still shows its own sprite, but the first one stays cached.
    if (m_SpritesDictionary.contains(spriteName))
    {
        Engine::Log::Info("已经含有{0}的Sprite", spriteName);
        return;
    }
    m_SpritesDictionary.emplace(spriteName, std::move(sprite));
}

// Returns the first match in display order. It does not check whether the slot is switched on, so
// one hidden by FillSlots can still be found by the id it reports.
StoreItem* StoreForm::GetStoreItem(int id) const
{
    for (const Engine::Ref<StoreItem>& item : m_StoreItems)
    {
        StoreItem* slot = item.Get();
        if (slot != nullptr && slot->GetItemId() == id)
        {
            return slot;
        }
    }
    return nullptr;
}

bool StoreForm::TooltipShown() const
{
    const Engine::GameObject* tooltip = m_Tooltip.Get();
    return tooltip != nullptr && tooltip->ActiveSelf();
}

std::string StoreForm::TooltipMessage() const
{
    const Engine::UIText* text = m_TooltipText.Get();
    return text != nullptr ? text->Text() : std::string();
}

// A new message replaces the one on show; the panel then stays up until its close button is
// pressed or the store is opened again.
void StoreForm::OnOpenTooltipForm(Engine::Object* /*sender*/, const OpenTooltipFormEvent& tooltip)
{
    if (Engine::GameObject* panel = m_Tooltip.Get())
    {
        panel->SetActive(true);
    }
    if (Engine::UIText* text = m_TooltipText.Get())
    {
        text->SetText(tooltip.TooltipString);
    }
}

void StoreForm::OnOpenUIFormSuccess(Engine::Object* /*sender*/,
                                    const Framework::OpenUIFormSuccessEventArgs& /*e*/)
{
}

void StoreForm::OnCloseBtnClick()
{
    GameEntry::Dressing().Exit();
    Close();
    // The menu is brought back only if it is still open and hidden; a store opened with no menu
    // registered simply closes.
    if (Framework::UIFormLogic* menu = s_MenuForm.Get();
        menu != nullptr && menu->Available() && !menu->Visible())
    {
        menu->SetVisible(true);
    }
}

void StoreForm::OnSaveBtnClick()
{
    if (Engine::GameObject* panel = m_Tooltip.Get())
    {
        panel->SetActive(true);
    }
    // The panel is already up by now, and the outcome is written last, so it replaces any earlier
    // message.
    const bool saved = GameEntry::Dressing().SaveDressInfo();
    if (Engine::UIText* text = m_TooltipText.Get())
    {
        text->SetText(saved ? SaveSucceededText : SaveFailedText);
    }
}

void StoreForm::OnAddCoinBtnClick()
{
    // Only asks for the video and adds no coins here; once the balance changes, RefreshCoin picks
    // it up on the next update.
    GameEntry::Ad().ShowRewardedVideoAd({std::string(AddCoinRewardKey)});
    PlayUISound(ClickUISoundId);
}

void StoreForm::OnTooltipCloseBtnClick()
{
    if (Engine::GameObject* panel = m_Tooltip.Get())
    {
        panel->SetActive(false);
    }
}
} // namespace Quorvane
