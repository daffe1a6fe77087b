#pragma once

#include "engine/core/Object.h"
#include "game/autopilot/AutopilotOptions.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class GameObject;
} // namespace Engine

namespace Quorvane
{
class LevelItem;
class StoreItem;

// What the autopilot did in the store: the outfit it bought and wore, and the coins the balance
// lost by it (0 each while it bought nothing).
struct StoreVisit
{
    int Visits = 0;
    int OutfitBought = 0;
    int OutfitWorn = 0;
    int CoinsSpent = 0;
};

// A level button of the level select as it looks: its level and whether its lock is drawn.
struct SeenLevel
{
    int Level = 0;
    bool Locked = false;
};

// The buttons of the menus the autopilot presses, for its records.
enum class MenuControl : std::uint8_t
{
    Start,       // "StartBtn" of the main menu
    Level,       // a level button of the level select
    Enter,       // "EnterBtn" of the level select
    TipsAccept,  // a hint panel's button that asks for the video
    TipsDecline, // a hint panel's close button
    Survival,    // "SurvivalBtn" of the main menu: the survival video
    Store,       // "StoreBtn" of the main menu
    StoreBuy,    // an outfit slot's action button while it reads "购买"
    StoreWear,   // the same button once it reads "装备"
    StoreSave,   // "SaveBtn" of the store
    StoreClose,  // "CloseBtn" of the store
    Count,
};

// The autopilot's hands on the main menu and the level select: it finds the forms among the live
// canvases by the names of their root objects ("MenuForm", "LevelForm"), reads which levels show
// their lock, and presses buttons through UIDriver with the same hit test as a finger. On the menu
// it presses start; on the level select it picks a level (AutopilotOptions::MenuLevel, or the
// highest one without a lock) and enters it. A hint panel over either form is answered first, per
// AutopilotOptions::OnPrompt. A locked level wanted on purpose is pressed (it asks for its video)
// only when prompts are accepted; once ContinueTimeout passes without it opening, the highest open
// level is played instead.
//
// After a run, back on the menu, it opens the store once before the next start when it wants to
// shop (WantsStore: an outfit it does not own is priced within its balance). There it reads the
// balance and the slots as drawn; when a slot reads "购买" with a price it can pay, it buys the
// dearest such outfit, wears it ("装备"), saves the look and leaves; otherwise it just leaves. The
// store's message panel is closed whenever it is up.
//
// Owned by the Autopilot. Holds only weak references to the forms, which may close, be pooled or be
// destroyed at any time; a form seen anew (opened again) starts its choice afresh.
class AutopilotMenus
{
  public:
    static constexpr std::string_view MenuFormName = "MenuForm";
    static constexpr std::string_view LevelFormName = "LevelForm";
    static constexpr std::string_view LevelItemsPath = "LevelItemsBg";
    static constexpr std::string_view LockPath = "LockBg";
    static constexpr std::string_view StoreFormName = "StoreForm";

    enum class Screen : std::uint8_t
    {
        None,
        Menu,
        LevelSelect,
        Store,
    };

    explicit AutopilotMenus(Engine::Application& app);

    // Looks at the screen and presses what is due; `now` is the autopilot's real-time clock in
    // seconds. The screen it found; None when neither form is up.
    Screen Drive(float now, const AutopilotOptions& options);

    // The level to press among those seen, or 0 to touch nothing. `wanted` 0 asks for the highest
    // open level; a wanted level that is not on the form is replaced by that too. A locked wanted
    // level is pressed only when prompts are accepted and the wait for its video is not given up.
    static int ChooseLevel(std::span<const SeenLevel> levels, int wanted, PromptChoice onPrompt,
                           bool unlockGivenUp);

    // The level buttons of the level select on screen, in layout order; empty when it is not up.
    const std::vector<SeenLevel>& SeenLevels() const { return m_Seen; }
    // How often each button was pressed, and how many presses reached it.
    int Pressed(MenuControl control) const { return m_Pressed[Index(control)]; }
    int Delivered(MenuControl control) const { return m_Delivered[Index(control)]; }
    // The levels entered so far, in order.
    const std::vector<int>& LevelsEntered() const { return m_Entered; }
    const StoreVisit& Store() const { return m_StoreVisit; }

    // The dearest outfit a balance pays for among slots as drawn (label, price text), or -1.
    struct SeenOutfit
    {
        std::string_view Label;
        std::string_view Price;
    };
    static int ChooseOutfit(std::span<const SeenOutfit> outfits, int balance);

    // Whether the store would sell it something now: an outfit it does not own, sold for coins
    // (not for a video), whose price the balance pays. A player who knows the price list decides
    // by it whether a run ends in the menu for the store.
    static bool WantsStore();
    // A run began: the next time on the menu follows a run.
    void RunStarted() { ++m_RunsStarted; }

  private:
    static std::size_t Index(MenuControl control) { return static_cast<std::size_t>(control); }

    void Search();
    bool Ready(const Engine::Ref<Engine::GameObject>& root, float shownSince) const;
    void ReadLevels(Engine::GameObject& root);
    // Answers a shown hint panel; true when one is up (answered or waited on).
    bool AnswerTips(Engine::GameObject& root, std::string_view acceptPath, std::string_view declinePath,
                    const AutopilotOptions& options);
    void DriveMenu(Engine::GameObject& root, const AutopilotOptions& options);
    void DriveLevelSelect(Engine::GameObject& root, const AutopilotOptions& options);
    void DriveStore(Engine::GameObject& root, const AutopilotOptions& options);
    StoreItem* FindSlot(Engine::GameObject& root, int id);
    bool Press(Engine::GameObject& root, std::string_view path, MenuControl control);
    bool Press(Engine::GameObject& button, MenuControl control);
    bool Due(float retryInterval) const { return m_Now - m_LastPress >= retryInterval; }

    Engine::Application& m_App;
    Engine::Ref<Engine::GameObject> m_Menu;
    Engine::Ref<Engine::GameObject> m_LevelSelect;
    Engine::Ref<Engine::GameObject> m_Store;
    float m_StoreSince = -1.0f;
    float m_MenuSince = -1.0f; // when the form was first seen up, -1 while it is not
    float m_LevelSelectSince = -1.0f;
    float m_Now = 0.0f;
    float m_LastSearch = -1.0e9f;
    float m_LastPress = -1.0e9f;

    std::vector<SeenLevel> m_Seen;
    std::vector<Engine::Ref<Engine::GameObject>> m_LevelButtons; // parallel to m_Seen
    std::vector<LevelItem*> m_Items;                             // scratch of ReadLevels
    int m_PressedLevel = 0; // the level button pressed on this visit of the level select
    float m_PressedLevelAt = -1.0f;
    float m_UnlockAskedAt = -1.0f;   // when a locked level was first pressed on this visit
    float m_SurvivalAskedAt = -1.0f; // when the survival video was last asked for

    std::array<int, static_cast<std::size_t>(MenuControl::Count)> m_Pressed{};
    std::array<int, static_cast<std::size_t>(MenuControl::Count)> m_Delivered{};
    std::vector<int> m_Entered;

    enum class StoreStep : std::uint8_t
    {
        Choose,
        Buying,
        Wearing,
        Saving,
        Leaving,
    };
    StoreStep m_StoreStep = StoreStep::Choose;
    int m_RunsStarted = 0;
    int m_StoreAfterRuns = 0; // runs started when the menu last thought of the store
    int m_StoreTarget = 0;
    int m_StoreBalanceBefore = 0;
    StoreVisit m_StoreVisit;
    std::vector<StoreItem*> m_Slots; // scratch of DriveStore
    std::vector<SeenOutfit> m_SeenOutfits;
};
} // namespace Quorvane
