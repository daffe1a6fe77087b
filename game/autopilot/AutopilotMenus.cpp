/*
 * Drives the main menu, the level select and the store by looking at what is drawn and pressing
 * what a player would press. Drive is the entry point: it refreshes the weak references to the
 * form roots, notes since when each has been up, and hands the front one to its own routine, the
 * store before the level select before the menu. The routines share one press clock: each press,
 * delivered or not, restarts the wait that Due measures, so buttons are pressed at a steady pace.
 * What is on screen is read again on each call, while the progress of a visit is kept in the
 * members between calls.
 */
#include "game/autopilot/AutopilotMenus.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIText.h"
#include "framework/setting/SettingManager.h"
#include "game/data/DRStoreItemBase.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/forms/LevelItem.h"
#include "game/forms/StoreItem.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Quorvane
{
namespace
{
// Seconds between two walks over the canvases. Drive also uses twice this value, 0.5 s, as the gap
// after which its earlier sightings count as stale.
constexpr float SearchInterval = 0.25f;
// A form whose fade-in is held up is still touched after this long.
constexpr float LongUp = 2.0f;

// A form that is closed but kept in the scene is inactive rather than null, so all three
// conditions are needed before its buttons may be pressed.
bool Live(const Engine::GameObject* go)
{
    return go != nullptr && !go->IsDestroying() && go->ActiveInHierarchy();
}

bool Live(const Engine::Ref<Engine::GameObject>& object)
{
    return Live(object.Get());
}

// A missing object and an object without a text component both read as empty, so callers need no
// null checks: an empty label matches no step and an empty price is no number.
std::string_view TextAt(Engine::GameObject& root, std::string_view path)
{
    Engine::GameObject* go = root.Find(path);
    const Engine::UIText* text = go != nullptr ? go->GetComponent<Engine::UIText>() : nullptr;
    return text != nullptr ? std::string_view(text->Text()) : std::string_view();
}

// A whole number as drawn, or none.
std::optional<int> Number(std::string_view text)
{
    // The whole text must be digits with at most a leading minus: "120" gives 120, while "120
    // coins", an empty text or a number too large for int gives none.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}
} // namespace

int AutopilotMenus::ChooseOutfit(std::span<const SeenOutfit> outfits, int balance)
{
    // Starting dearest at -1 lets an outfit priced 0 qualify while still ruling out negative
    // prices.
    int choice = -1;
    int dearest = -1;
    for (std::size_t i = 0; i < outfits.size(); ++i)
    {
        const std::optional<int> price = Number(outfits[i].Price);
        // With a balance of 500 and buyable slots at 300, 500, 800 and 500, the result is index 1:
        // 800 is too dear, and the second 500 does not beat the first, so the earliest of equal
        // prices wins.
        if (outfits[i].Label != StoreItem::BuyLabel || !price || *price > balance || *price <= dearest)
        {
            continue;
        }
        dearest = *price;
        choice = static_cast<int>(i);
    }
    return choice;
}

bool AutopilotMenus::WantsStore()
{
    // This goes by the data rows and the real coin count, not by drawn texts, so it can be asked
    // while the store is closed. Rows priced 0 or less do not count, as they are not sold for
    // coins.
    const int balance = GameEntry::Coin().CoinCount();
    DressingComponent& dressing = GameEntry::Dressing();
    for (const DRStoreItemBase* row : dressing.GetSotreItems())
    {
        if (row != nullptr && row->Coin() > 0 && row->Coin() <= balance &&
            !StoreItem::IsVideoOutfit(row->Id()) && !dressing.HasDress(row->Id()))
        {
            return true;
        }
    }
    return false;
}

AutopilotMenus::AutopilotMenus(Engine::Application& app) : m_App(app) {}

int AutopilotMenus::ChooseLevel(std::span<const SeenLevel> levels, int wanted, PromptChoice onPrompt,
                                bool unlockGivenUp)
{
    // Stays 0 when every level seen is locked or none is seen, which callers take as nothing to
    // press.
    int highest = 0;
    const SeenLevel* wantedSeen = nullptr;
    for (const SeenLevel& level : levels)
    {
        if (!level.Locked)
        {
            highest = std::max(highest, level.Level);
        }
        if (level.Level == wanted)
        {
            wantedSeen = &level;
        }
    }
    // With levels 1 and 2 open and 3 locked, wanting 2 gives 2, and wanting 0 or 9, which are not
    // on the form, gives 2 as the highest open one.
    if (wantedSeen == nullptr || !wantedSeen->Locked)
    {
        return wantedSeen != nullptr ? wanted : highest;
    }
    // Only a locked wanted level gets here. Wanting the locked 3 while 1 and 2 are open gives 3 on
    // Accept until the unlock is given up, then 2; Wait gives 0 and Decline gives 2.
    switch (onPrompt)
    {
    case PromptChoice::Accept:
        return unlockGivenUp ? highest : wanted;
    case PromptChoice::Wait:
        return 0;
    case PromptChoice::Decline:
        break;
    }
    return highest;
}

AutopilotMenus::Screen AutopilotMenus::Drive(float now, const AutopilotOptions& options)
{
    // Must run before m_Now is overwritten, as the gap is measured against the previous call.
    // Calls at 10.0 and 10.6 are more than 0.5 s apart, so the forms count as newly shown.
    if (now - m_Now > 2.0f * SearchInterval)
    {
        // Not looked at for a while (a run was on): whatever is up now is seen anew.
        m_MenuSince = -1.0f;
        m_LevelSelectSince = -1.0f;
    }
    m_Now = now;
    // As long as one of the three forms is not up, the search is repeated, but at most once per
    // SearchInterval.
    if ((!Live(m_Menu) || !Live(m_LevelSelect) || !Live(m_Store)) && now - m_LastSearch >= SearchInterval)
    {
        m_LastSearch = now;
        Search();
    }
    // Keeps the moment a form was first seen up and leaves it alone while the form stays, so now -
    // since is how long it has been visible. A form that goes away falls back to -1.
    const auto track = [now](const Engine::Ref<Engine::GameObject>& root, float& since)
    {
        if (!Live(root))
        {
            since = -1.0f;
        }
        else if (since < 0.0f)
        {
            since = now;
        }
    };
    // Taken before track changes the time stamp; afterwards a form that has just opened could not
    // be told from one that was already up.
    const bool levelSelectWasUp = m_LevelSelectSince >= 0.0f;
    track(m_Menu, m_MenuSince);
    track(m_LevelSelect, m_LevelSelectSince);
    const bool storeWasUp = m_StoreSince >= 0.0f;
    track(m_Store, m_StoreSince);
    // Each opening begins with a fresh choice, even if the last visit was cut short in the middle
    // of a purchase.
    if (m_StoreSince >= 0.0f && !storeWasUp)
    {
        m_StoreStep = StoreStep::Choose;
        ++m_StoreVisit.Visits;
    }
    // track has just set the time stamp from Live, so a value of 0 or more means the root exists
    // and may be dereferenced. The store hides the other two forms from the autopilot while it is
    // up.
    if (Engine::GameObject* store = m_Store.Get(); m_StoreSince >= 0.0f)
    {
        if (Ready(m_Store, m_StoreSince) && now - m_StoreSince >= options.ReadDelay)
        {
            DriveStore(*store, options);
        }
        return Screen::Store;
    }
    if (m_LevelSelectSince >= 0.0f && !levelSelectWasUp)
    {
        // Opened anew: the choice starts again.
        m_PressedLevel = 0;
        m_PressedLevelAt = -1.0f;
        m_UnlockAskedAt = -1.0f;
    }

    if (Engine::GameObject* levels = m_LevelSelect.Get(); m_LevelSelectSince >= 0.0f)
    {
        // Read before the form is ready to be pressed, so SeenLevels is filled from the first
        // look.
        ReadLevels(*levels);
        // Both waits must be over. With a ReadDelay of 1 s, a form first seen at 10 s is pressed
        // from 11 s on if its alpha has reached 0.95, and otherwise from 12 s on.
        if (Ready(m_LevelSelect, m_LevelSelectSince) && now - m_LevelSelectSince >= options.ReadDelay)
        {
            DriveLevelSelect(*levels, options);
        }
        return Screen::LevelSelect;
    }
    m_Seen.clear();
    m_LevelButtons.clear();
    if (Engine::GameObject* menu = m_Menu.Get(); m_MenuSince >= 0.0f)
    {
        if (Ready(m_Menu, m_MenuSince) && now - m_MenuSince >= options.ReadDelay)
        {
            DriveMenu(*menu, options);
        }
        return Screen::Menu;
    }
    return Screen::None;
}

void AutopilotMenus::Search()
{
    auto* events = m_App.GetSubsystem<Engine::UIEventSystem>();
    if (events == nullptr)
    {
        return;
    }
    // A form that is not found keeps its old reference; Live then decides whether that still
    // counts. If two live canvases share a name, the later one in the sorted order is taken.
    for (const Engine::Canvas* canvas : events->SortedCanvases())
    {
        Engine::GameObject& go = canvas->GetGameObject();
        if (!Live(&go))
        {
            continue;
        }
        if (go.Name() == MenuFormName)
        {
            m_Menu = &go;
        }
        else if (go.Name() == LevelFormName)
        {
            m_LevelSelect = &go;
        }
        else if (go.Name() == StoreFormName)
        {
            m_Store = &go;
        }
    }
}

bool AutopilotMenus::Ready(const Engine::Ref<Engine::GameObject>& root, float shownSince) const
{
    const Engine::GameObject* go = root.Get();
    if (!Live(go))
    {
        return false;
    }
    return m_Now - shownSince >= LongUp || Engine::UILayout::GroupsOf(*go).Alpha >= 0.95f;
}

void AutopilotMenus::ReadLevels(Engine::GameObject& root)
{
    m_Seen.clear();
    m_LevelButtons.clear();
    Engine::GameObject* items = root.Find(LevelItemsPath);
    if (items == nullptr)
    {
        return;
    }
    // Only the buttons on screen; the lock is read as drawn.
    m_Items.clear();
    items->GetComponentsInChildren<LevelItem>(m_Items, false);
    // Both lists grow together, so an index into m_Seen finds the matching button in
    // m_LevelButtons. A lock that is missing or switched off means the level is open.
    for (LevelItem* item : m_Items)
    {
        Engine::GameObject& button = item->GetGameObject();
        const Engine::GameObject* lock = button.Find(LockPath);
        m_Seen.push_back(SeenLevel{item->Level(), Live(lock)});
        m_LevelButtons.emplace_back(&button);
    }
}

bool AutopilotMenus::AnswerTips(Engine::GameObject& root, std::string_view acceptPath,
                                std::string_view declinePath, const AutopilotOptions& options)
{
    const Engine::GameObject* tips = root.Find("Tips");
    if (!Live(tips))
    {
        return false;
    }
    // Still true while waiting, so the caller does not press buttons that lie under the panel.
    if (options.OnPrompt == PromptChoice::Wait || !Due(options.RetryInterval))
    {
        return true;
    }
    const bool accept = options.OnPrompt == PromptChoice::Accept;
    Press(root, accept ? acceptPath : declinePath,
          accept ? MenuControl::TipsAccept : MenuControl::TipsDecline);
    return true;
}

void AutopilotMenus::DriveMenu(Engine::GameObject& root, const AutopilotOptions& options)
{
    if (AnswerTips(root, "Tips/EnterBtn", "Tips/CloseBtn", options) || !Due(options.RetryInterval))
    {
        return;
    }
    if (m_RunsStarted > m_StoreAfterRuns)
    {
        // Back from a run: into the store before the next one, when there is something to buy.
        m_StoreAfterRuns = m_RunsStarted;
        // The run count was noted just before, so the store is considered once per run, whatever
        // comes of it. If there is nothing to buy or the press is not delivered, the same call
        // goes on to survival or start.
        if (WantsStore() && Press(root, "StoreBtn", MenuControl::Store))
        {
            Engine::Log::Info("Autopilot: the menu's store is pressed");
            return;
        }
    }
    // The zero test comes first, so no setting is looked up when the option is off.
    const bool survival =
        options.SurvivalAfterLevel != 0 &&
        GameEntry::Setting().GetBool(Constant::Setting::LevelKey(options.SurvivalAfterLevel), false);
    if (survival)
    {
        // Only a delivered press sets this time. With a ContinueTimeout of 5 s, a request made at
        // 30 s is not repeated before 35 s.
        if (m_SurvivalAskedAt >= 0.0f && m_Now - m_SurvivalAskedAt < options.ContinueTimeout)
        {
            return; // the video is playing
        }
        if (Press(root, "SurvivalBtn", MenuControl::Survival))
        {
            m_SurvivalAskedAt = m_Now;
            Engine::Log::Info(
                "Autopilot: the menu's survival button is pressed (it asks for the survival video)");
        }
        // Start is never pressed once survival is due, even if the survival press failed.
        return;
    }
    if (Press(root, "StartBtn", MenuControl::Start))
    {
        Engine::Log::Info("Autopilot: the menu's start is pressed");
    }
}

void AutopilotMenus::DriveLevelSelect(Engine::GameObject& root, const AutopilotOptions& options)
{
    if (AnswerTips(root, "Tips/TipsBtn", "Tips/CloseBtn", options))
    {
        return;
    }
    // With a timeout of 5 s, a locked level first pressed at 20 s is given up at 25 s. ChooseLevel
    // then returns another level, which differs from m_PressedLevel and so gets its own press
    // below.
    const bool givenUp = m_UnlockAskedAt >= 0.0f && m_Now - m_UnlockAskedAt >= options.ContinueTimeout;
    const int choice = ChooseLevel(m_Seen, options.MenuLevel, options.OnPrompt, givenUp);
    const auto seen = std::find_if(m_Seen.begin(), m_Seen.end(),
                                   [choice](const SeenLevel& s) { return s.Level == choice; });
    if (choice == 0 || seen == m_Seen.end())
    {
        return; // nothing to play, or waiting on a locked level
    }
    Engine::GameObject* button = m_LevelButtons[static_cast<std::size_t>(seen - m_Seen.begin())].Get();
    if (button == nullptr)
    {
        return;
    }
    // Entering takes two stages over several calls: first the level's button is pressed, then,
    // with the same choice still standing, the enter button. A changed choice goes back to the
    // first stage.
    if (choice != m_PressedLevel)
    {
        if (!Due(options.RetryInterval * 0.25f))
        {
            return;
        }
        if (Press(*button, MenuControl::Level))
        {
            m_PressedLevel = choice;
            m_PressedLevelAt = m_Now;
            if (seen->Locked)
            {
                // Only the first request of a visit sets the time, so the timeout runs from there.
                if (m_UnlockAskedAt < 0.0f)
                {
                    m_UnlockAskedAt = m_Now;
                }
                Engine::Log::Info("Autopilot: level {0} shows its lock; pressing it asks for its video",
                                  choice);
            }
        }
        return;
    }
    // A locked level is entered only once its lock has gone (its video was watched).
    if (seen->Locked || m_Now - m_PressedLevelAt < options.ReadDelay * 0.5f || !Due(options.RetryInterval))
    {
        return;
    }
    // The level is recorded only when the press was delivered; otherwise the next try comes after
    // RetryInterval.
    if (Press(root, "EnterBtn", MenuControl::Enter))
    {
        m_Entered.push_back(choice);
        Engine::Log::Info("Autopilot: level {0} is entered", choice);
    }
}

StoreItem* AutopilotMenus::FindSlot(Engine::GameObject& root, int id)
{
    // m_Slots is refilled on each call, even when no slot has the id, and DriveStore relies on
    // that list. Earlier contents are gone afterwards.
    m_Slots.clear();
    if (Engine::GameObject* slots = root.Find("StoreItems"))
    {
        slots->GetComponentsInChildren<StoreItem>(m_Slots, false);
    }
    for (StoreItem* slot : m_Slots)
    {
        if (slot->GetItemId() == id)
        {
            return slot;
        }
    }
    return nullptr;
}

void AutopilotMenus::DriveStore(Engine::GameObject& root, const AutopilotOptions& options)
{
    // Each call takes at most one step, and the quarter interval (0.5 s at the default of 2 s)
    // gives the form time to redraw its labels and balance before they are read for the next step.
    if (!Due(options.RetryInterval * 0.25f))
    {
        return;
    }
    if (Live(root.Find("Tooltip")))
    {
        // The message is read, then put away.
        Press(root, "Tooltip/TooltipCloseBtn", MenuControl::StoreClose);
        return;
    }
    // A balance that cannot be read counts as 0, so nothing that costs coins is bought.
    const int balance = Number(TextAt(root, "CoinBar/CoinText")).value_or(0);
    // The slot is looked up anew by its item id on each call, so no slot pointer is carried from
    // one step to the next.
    StoreItem* target = m_StoreTarget != 0 ? FindSlot(root, m_StoreTarget) : nullptr;
    switch (m_StoreStep)
    {
    case StoreStep::Choose:
    {
        // Called only to fill m_Slots; the result is not used. m_SeenOutfits is then built in the
        // same order, so the chosen index fits both lists.
        FindSlot(root, 0);
        m_SeenOutfits.clear();
        for (StoreItem* slot : m_Slots)
        {
            Engine::GameObject& go = slot->GetGameObject();
            m_SeenOutfits.push_back(SeenOutfit{TextAt(go, "VariableButton/Text"), TextAt(go, "CoinText")});
        }
        const int choice = ChooseOutfit(m_SeenOutfits, balance);
        if (choice < 0)
        {
            m_StoreStep = StoreStep::Leaving;
            Engine::Log::Info("Autopilot: nothing in the store for {0} coins", balance);
            return;
        }
        StoreItem* slot = m_Slots[static_cast<std::size_t>(choice)];
        // The target and the old balance are stored only after a delivered press. Otherwise the
        // step stays at Choose and the choice is made again later.
        if (Engine::GameObject* button = slot->GetGameObject().Find("VariableButton");
            button != nullptr && Press(*button, MenuControl::StoreBuy))
        {
            m_StoreTarget = slot->GetItemId();
            m_StoreBalanceBefore = balance;
            m_StoreStep = StoreStep::Buying;
            Engine::Log::Info("Autopilot: outfit {0} is bought for {1} coins", m_StoreTarget,
                              TextAt(slot->GetGameObject(), "CoinText"));
        }
        return;
    }
    case StoreStep::Buying:
    {
        const std::string_view label =
            target != nullptr ? TextAt(target->GetGameObject(), "VariableButton/Text") : "";
        // The slot's own label tells whether the purchase worked. A slot that is no longer found
        // gives an empty label and ends the visit as well.
        if (label != StoreItem::EquipLabel)
        {
            m_StoreStep = StoreStep::Leaving; // the purchase did not go through
            return;
        }
        m_StoreVisit.OutfitBought = m_StoreTarget;
        m_StoreVisit.CoinsSpent += m_StoreBalanceBefore - balance;
        if (Engine::GameObject* button = target->GetGameObject().Find("VariableButton");
            button != nullptr && Press(*button, MenuControl::StoreWear))
        {
            m_StoreStep = StoreStep::Wearing;
        }
        return;
    }
    case StoreStep::Wearing:
        // The outfit counts as worn only if its button now offers to take it off. The save button
        // is pressed in either case.
        if (target != nullptr &&
            TextAt(target->GetGameObject(), "VariableButton/Text") == StoreItem::TakeOffLabel)
        {
            m_StoreVisit.OutfitWorn = m_StoreTarget;
        }
        if (Press(root, "SaveBtn", MenuControl::StoreSave))
        {
            m_StoreStep = StoreStep::Saving;
        }
        return;
    case StoreStep::Saving:
    // Saving and Leaving end alike. The state is reset only once the close press is delivered, so
    // a failed one is tried again.
    case StoreStep::Leaving:
        if (Press(root, "CloseBtn", MenuControl::StoreClose))
        {
            Engine::Log::Info("Autopilot: the store is left");
            m_StoreStep = StoreStep::Choose;
            m_StoreTarget = 0;
        }
        return;
    }
}

bool AutopilotMenus::Press(Engine::GameObject& root, std::string_view path, MenuControl control)
{
    Engine::GameObject* button = root.Find(path);
    if (button == nullptr)
    {
        // A button that is not found still counts as pressed and restarts the press clock, so the
        // search for it is repeated at the usual pace and not on every call.
        ++m_Pressed[Index(control)];
        m_LastPress = m_Now;
        return false;
    }
    return Press(*button, control);
}

bool AutopilotMenus::Press(Engine::GameObject& button, MenuControl control)
{
    ++m_Pressed[Index(control)];
    m_LastPress = m_Now;
    // Only a click that reached the button counts as delivered; callers advance their state on
    // that result alone.
    const bool delivered = Engine::UIDriver::Press(m_App, button) == Engine::UIClickResult::Delivered;
    if (delivered)
    {
        ++m_Delivered[Index(control)];
    }
    return delivered;
}
} // namespace Quorvane
