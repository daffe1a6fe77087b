#include "game/autopilot/AutopilotMenus.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILayout.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/forms/LevelItem.h"

#include <algorithm>

namespace Quorvane
{
namespace
{
constexpr float SearchInterval = 0.25f;
// A form whose fade-in is held up is still touched after this long.
constexpr float LongUp = 2.0f;

bool Live(const Engine::GameObject* go)
{
    return go != nullptr && !go->IsDestroying() && go->ActiveInHierarchy();
}

bool Live(const Engine::Ref<Engine::GameObject>& object)
{
    return Live(object.Get());
}
} // namespace

AutopilotMenus::AutopilotMenus(Engine::Application& app) : m_App(app) {}

int AutopilotMenus::ChooseLevel(std::span<const SeenLevel> levels, int wanted, PromptChoice onPrompt,
                                bool unlockGivenUp)
{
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
    if (wantedSeen == nullptr || !wantedSeen->Locked)
    {
        return wantedSeen != nullptr ? wanted : highest;
    }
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
    if (now - m_Now > 2.0f * SearchInterval)
    {
        // Not looked at for a while (a run was on): whatever is up now is seen anew.
        m_MenuSince = -1.0f;
        m_LevelSelectSince = -1.0f;
    }
    m_Now = now;
    if ((!Live(m_Menu) || !Live(m_LevelSelect)) && now - m_LastSearch >= SearchInterval)
    {
        m_LastSearch = now;
        Search();
    }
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
    const bool levelSelectWasUp = m_LevelSelectSince >= 0.0f;
    track(m_Menu, m_MenuSince);
    track(m_LevelSelect, m_LevelSelectSince);
    if (m_LevelSelectSince >= 0.0f && !levelSelectWasUp)
    {
        // Opened anew: the choice starts again.
        m_PressedLevel = 0;
        m_PressedLevelAt = -1.0f;
        m_UnlockAskedAt = -1.0f;
    }

    if (Engine::GameObject* levels = m_LevelSelect.Get(); m_LevelSelectSince >= 0.0f)
    {
        ReadLevels(*levels);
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
    for (LevelItem* item : m_Items)
    {
        Engine::GameObject& button = item->GetGameObject();
        const Engine::GameObject* lock = button.Find(LockPath);
        m_Seen.push_back(SeenLevel{item->Level(), Live(lock)});
        m_LevelButtons.emplace_back(&button);
    }
}

bool AutopilotMenus::AnswerTips(Engine::GameObject& root, std::string_view acceptPath, std::string_view declinePath,
                                const AutopilotOptions& options)
{
    const Engine::GameObject* tips = root.Find("Tips");
    if (!Live(tips))
    {
        return false;
    }
    if (options.OnPrompt == PromptChoice::Wait || !Due(options.RetryInterval))
    {
        return true;
    }
    const bool accept = options.OnPrompt == PromptChoice::Accept;
    Press(root, accept ? acceptPath : declinePath, accept ? MenuControl::TipsAccept : MenuControl::TipsDecline);
    return true;
}

void AutopilotMenus::DriveMenu(Engine::GameObject& root, const AutopilotOptions& options)
{
    if (AnswerTips(root, "Tips/EnterBtn", "Tips/CloseBtn", options) || !Due(options.RetryInterval))
    {
        return;
    }
    const bool survival = options.SurvivalAfterLevel != 0 &&
                          GameEntry::Setting().GetBool(Constant::Setting::LevelKey(options.SurvivalAfterLevel), false);
    if (survival)
    {
        if (m_SurvivalAskedAt >= 0.0f && m_Now - m_SurvivalAskedAt < options.ContinueTimeout)
        {
            return; // the video is playing
        }
        if (Press(root, "SurvivalBtn", MenuControl::Survival))
        {
            m_SurvivalAskedAt = m_Now;
            Engine::Log::Info("Autopilot: the menu's survival button is pressed (it asks for the survival video)");
        }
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
    const bool givenUp = m_UnlockAskedAt >= 0.0f && m_Now - m_UnlockAskedAt >= options.ContinueTimeout;
    const int choice = ChooseLevel(m_Seen, options.MenuLevel, options.OnPrompt, givenUp);
    const auto seen = std::find_if(m_Seen.begin(), m_Seen.end(), [choice](const SeenLevel& s) { return s.Level == choice; });
    if (choice == 0 || seen == m_Seen.end())
    {
        return; // nothing to play, or waiting on a locked level
    }
    Engine::GameObject* button = m_LevelButtons[static_cast<std::size_t>(seen - m_Seen.begin())].Get();
    if (button == nullptr)
    {
        return;
    }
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
                if (m_UnlockAskedAt < 0.0f)
                {
                    m_UnlockAskedAt = m_Now;
                }
                Engine::Log::Info("Autopilot: level {0} shows its lock; pressing it asks for its video", choice);
            }
        }
        return;
    }
    // A locked level is entered only once its lock has gone (its video was watched).
    if (seen->Locked || m_Now - m_PressedLevelAt < options.ReadDelay * 0.5f || !Due(options.RetryInterval))
    {
        return;
    }
    if (Press(root, "EnterBtn", MenuControl::Enter))
    {
        m_Entered.push_back(choice);
        Engine::Log::Info("Autopilot: level {0} is entered", choice);
    }
}

bool AutopilotMenus::Press(Engine::GameObject& root, std::string_view path, MenuControl control)
{
    Engine::GameObject* button = root.Find(path);
    if (button == nullptr)
    {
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
    const bool delivered = Engine::UIDriver::Press(m_App, button) == Engine::UIClickResult::Delivered;
    if (delivered)
    {
        ++m_Delivered[Index(control)];
    }
    return delivered;
}
} // namespace Quorvane
