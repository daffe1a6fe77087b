/*
 * Runs one outfit slot as a small state machine whose state is the member function held in
 * m_VariableButtonEvent. RefreshInternal reads ownership and the worn outfit from the
 * DressingComponent and binds Buy, Equip or TakeOff; a click runs whichever was bound last. Those
 * actions write the wardrobe first and call RefreshInternal afterwards, so label, marker and video
 * badge follow the stored state. The fighter is not touched here: the change travels as a
 * PlayerDressingEvent. Buying a video outfit has two halves, with Buy asking for the ad and
 * AdUnlock finishing the purchase when the reward event arrives.
 */
#include "game/forms/StoreItem.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"
#include "game/forms/StoreForm.h"
#include "game/forms/UGuiForm.h"
#include "game/hostservices/AdComponent.h"
#include "game/modes/EventUnlockShopItem.h"
#include "game/modes/OpenTooltipFormEvent.h"
#include "game/modes/PlayerDressingEvent.h"

#include <string>

namespace Quorvane
{
namespace
{
constexpr std::string_view ContentImagePath = "BgImage/ContentImage";
constexpr std::string_view VideoIconName = "videoIcon";
} // namespace

void StoreItem::Awake()
{
    Engine::GameObject& go = GetGameObject();
    if (Engine::GameObject* content = go.Find(ContentImagePath))
    {
        m_ItemImage = content->GetComponent<Engine::UIImage>();
        if (!m_ContentButton)
        {
            m_ContentButton = &content->GetOrAddComponent<Engine::UIButton>();
        }
    }
    if (Engine::GameObject* coin = go.Find("CoinText"))
    {
        m_CoinText = coin->GetComponent<Engine::UIText>();
    }
    if (Engine::GameObject* button = go.Find("VariableButton"))
    {
        m_VariableButton = button->GetComponent<Engine::UIButton>();
    }
    if (Engine::GameObject* label = go.Find("VariableButton/Text"))
    {
        m_VariableButtonText = label->GetComponent<Engine::UIText>();
    }
    m_DressImage = go.Find("DressImage");

    // Find can come back empty, so each widget is tested before use and a slot with a partial
    // layout still works with the widgets it has.
    if (Engine::UIButton* button = m_VariableButton.Get())
    {
        button->OnClick.AddListener([this] { OnVariableButtonClick(); });
    }
    if (Engine::UIButton* button = m_ContentButton.Get())
    {
        button->OnClick.AddListener([this] { OnTryDressBtnClick(); });
    }
    if (Engine::GameObject* marker = m_DressImage.Get())
    {
        marker->SetActive(false);
    }
    m_Created = true;
    // Binds an action even if Refresh has not run yet; the slot then still holds id 0.
    RefreshInternal();
    m_Subscriptions.Bind<&StoreItem::AdUnlock>(GameEntry::Event(), this);
}

void StoreItem::OnDestroy()
{
    // m_Created is set only by Awake, so a slot that never awoke, or is destroyed a second time,
    // has nothing to release.
    if (!m_Created)
    {
        return;
    }
    m_Created = false;
    m_Subscriptions.Release();
    if (Engine::UIButton* button = m_VariableButton.Get())
    {
        button->OnClick.RemoveAllListeners();
    }
}

void StoreItem::SetStoreForm(StoreForm* storeForm)
{
    m_StoreForm = storeForm;
}

// Stores the slot's data and then derives the button state from it. The id and type must both be
// set before RefreshInternal, which looks up the worn outfit by type and compares it with the id.
void StoreItem::Refresh(int id, Engine::SpritePtr sprite, int coin, StoreItemType storeItemType)
{
    m_ItemId = id;
    m_Icon = std::move(sprite);
    if (Engine::UIImage* image = m_ItemImage.Get())
    {
        image->SetSprite(m_Icon);
    }
    if (IsVideoOutfit(id))
    {
        // The coin argument is ignored for a video outfit: Refresh(45006, sprite, 300, type)
        // leaves m_NeedCoin at 0, so AdUnlock later passes 0 to ReduceCoin.
        m_NeedCoin = 0;
        SetCoinText(VideoPriceText);
    }
    else
    {
        m_NeedCoin = coin;
        SetCoinText(std::to_string(coin));
    }
    m_StoreItemType = storeItemType;
    RefreshInternal();
}

// Owned and worn gives TakeOff, owned but not worn gives Equip, not owned gives Buy. Only video
// outfits have their price text rewritten here; an ordinary outfit keeps the price Refresh wrote,
// even once owned.
void StoreItem::RefreshInternal()
{
    DressingComponent& dressing = GameEntry::Dressing();
    m_IsEquipped = false;
    if (dressing.HasDress(m_ItemId))
    {
        // HasDressing comes first so that the current item is read only for a type that has one.
        if (dressing.HasDressing(m_StoreItemType) &&
            dressing.GetCurrentDressingItem(m_StoreItemType) == m_ItemId)
        {
            Bind(&StoreItem::TakeOff, TakeOffLabel);
            m_IsEquipped = true;
        }
        else
        {
            Bind(&StoreItem::Equip, EquipLabel);
        }
        if (IsVideoOutfit(m_ItemId))
        {
            SetVideoIconActive(false);
            SetCoinText("0");
        }
    }
    else
    {
        Bind(&StoreItem::Buy, BuyLabel);
        if (IsVideoOutfit(m_ItemId))
        {
            SetVideoIconActive(true);
            SetCoinText(VideoPriceText);
        }
    }
    if (Engine::GameObject* marker = m_DressImage.Get())
    {
        marker->SetActive(m_IsEquipped);
    }
    else
    {
        Engine::Log::Warning("{0}的【已装备】图标不存在.");
    }
}

std::string StoreItem::ButtonLabel() const
{
    const Engine::UIText* text = m_VariableButtonText.Get();
    return text != nullptr ? text->Text() : std::string();
}

// Sets action and label together so the button does what it says. Without a text widget the action
// is still bound.
void StoreItem::Bind(Action action, std::string_view label)
{
    m_VariableButtonEvent = action;
    if (Engine::UIText* text = m_VariableButtonText.Get())
    {
        text->SetText(label);
    }
}

void StoreItem::SetCoinText(std::string_view text)
{
    if (Engine::UIText* coin = m_CoinText.Get())
    {
        coin->SetText(text);
    }
}

void StoreItem::SetVideoIconActive(bool active)
{
    if (Engine::GameObject* icon = GetGameObject().Find(VideoIconName))
    {
        icon->SetActive(active);
    }
}

void StoreItem::OnVariableButtonClick()
{
    SoundExtension::PlayUISound(GameEntry::Sound(), UGuiForm::ClickUISoundId);
    if (m_VariableButtonEvent != nullptr)
    {
        (this->*m_VariableButtonEvent)();
    }
}

// An owned outfit is really put on. One not owned is only announced with a PlayerDressingEvent,
// leaving the button on Buy.
void StoreItem::OnTryDressBtnClick()
{
    SoundExtension::PlayUISound(GameEntry::Sound(), UGuiForm::ClickUISoundId);
    if (GameEntry::Dressing().HasDress(m_ItemId))
    {
        Equip();
        return;
    }
    auto* e = Framework::ReferencePool::Acquire<PlayerDressingEvent>();
    e->Fill(m_ItemId, m_StoreItemType, true);
    GameEntry::Event().Fire(this, e);
}

void StoreItem::Buy()
{
    if (IsVideoOutfit(m_ItemId))
    {
        // The id goes out as text, "45006" for instance, and AdUnlock compares ShopItemId with the
        // same text. The slot stays on Buy until that event comes.
        GameEntry::Ad().ShowRewardedVideoAd({std::to_string(m_ItemId)});
        return;
    }
    CoinComponent& coins = GameEntry::Coin();
    // Having exactly the price is enough: 300 coins buy an outfit of 300, 299 do not.
    if (coins.CoinCount() < m_NeedCoin)
    {
        SendMessage(TooFewCoinsText);
        return;
    }
    // The count is taken before paying so that NoteBought gets the coins that really left. With
    // 500 coins and a price of 300, a returned count of 200 notes 300.
    const int before = coins.CoinCount();
    const int after = coins.ReduceCoin(m_NeedCoin);
    SendMessage(BuySucceededText);
    // Ownership must be recorded before RefreshInternal, or HasDress would still fail and the
    // button would stay on Buy. The new outfit is not put on; the button then offers Equip.
    GameEntry::Dressing().UpdatePlayerDressCacheInfo(m_ItemId, true);
    GameEntry::Dressing().NoteBought(m_ItemId, before - after);
    RefreshInternal();
}

void StoreItem::AdUnlock(Engine::Object* /*sender*/, const EventUnlockShopItem& unlock)
{
    // The event reaches each subscribed slot, so the id decides who acts. A slot still at id 0
    // shows no outfit and is skipped.
    if (m_ItemId == 0 || unlock.ShopItemId != std::to_string(m_ItemId))
    {
        return;
    }
    CoinComponent& coins = GameEntry::Coin();
    const int before = coins.CoinCount();
    const int after = coins.ReduceCoin(m_NeedCoin);
    SendMessage(BuySucceededText);
    GameEntry::Dressing().UpdatePlayerDressCacheInfo(m_ItemId, true);
    GameEntry::Dressing().NoteBought(m_ItemId, before - after);
    RefreshInternal();
}

// Takes off the outfit worn in the same type, records this one, then tells the fighter and the
// slots.
void StoreItem::Equip()
{
    DressingComponent& dressing = GameEntry::Dressing();
    StoreForm* form = m_StoreForm.Get();
    if (form != nullptr && dressing.HasDressing(m_StoreItemType))
    {
        StoreItem* worn = form->GetStoreItem(dressing.GetCurrentDressingItem(m_StoreItemType));
        // An owned outfit can be clicked on its icon while already worn, so the slot must not take
        // itself off here.
        if (worn != nullptr && worn != this)
        {
            // Must come before this outfit is recorded: TakeOff resets the type to its lowest id
            // and would otherwise overwrite the new choice.
            worn->TakeOff();
        }
    }
    Engine::Log::Info("穿戴{0}成功", m_ItemId);
    // Recorded before the slots are refreshed, because RefreshInternal compares its id with this
    // value.
    dressing.UpdatePlayerDressingCacheInfo(m_StoreItemType, m_ItemId);
    dressing.NoteWorn(m_ItemId);
    ReloadSlots();
    auto* e = Framework::ReferencePool::Acquire<PlayerDressingEvent>();
    e->Fill(m_ItemId, m_StoreItemType, true);
    GameEntry::Event().Fire(this, e);
    RefreshInternal();
}

// Leaves the type on the id from GetMinIdByTableType instead of on nothing. The event carries this
// slot's id with the dress-up flag false, and the receiver picks the replacement itself.
void StoreItem::TakeOff()
{
    DressingComponent& dressing = GameEntry::Dressing();
    auto* e = Framework::ReferencePool::Acquire<PlayerDressingEvent>();
    e->Fill(m_ItemId, m_StoreItemType, false);
    GameEntry::Event().Fire(this, e);
    dressing.UpdatePlayerDressingCacheInfo(m_StoreItemType, dressing.GetMinIdByTableType(m_StoreItemType));
    ReloadSlots();
    RefreshInternal();
}

void StoreItem::ReloadSlots()
{
    if (StoreForm* form = m_StoreForm.Get())
    {
        form->RefreshStoreItems(m_StoreItemType);
    }
}

void StoreItem::SendMessage(std::string_view text)
{
    auto* e = Framework::ReferencePool::Acquire<OpenTooltipFormEvent>();
    e->Fill(text, nullptr);
    GameEntry::Event().Fire(this, e);
}
} // namespace Quorvane
