/*
 * Turns key and pad presses into presses on the UI's own buttons, looking up the open forms afresh
 * each time. Enter, Escape and the pad's South button go to the topmost prompt listed in Prompts,
 * which takes them even when it has no button to press. Badge keys work only while no such prompt
 * is up, and count as taken only when the UI delivered the press.
 */
#include "app/PromptKeys.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIDriver.h"
#include "framework/root/FrameworkRoot.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManager.h"
#include "game/entry/IMainProcedure.h"
#include "game/forms/ResultForm.h"

#include <algorithm>
#include <array>

namespace App
{
using Engine::GamepadButton;
using Engine::Key;

namespace
{
struct PromptButtons
{
    std::string_view Form; // the layout's name
    std::string_view Sure; // the first of these that is shown is pressed
    std::string_view SureElse;
    std::string_view Cancel;
};

// An empty path means the prompt has no such button. ButtonsOf compares the form names with the
// asset's file name, without folder and extension, so they must match exactly.
constexpr std::array<PromptButtons, 3> Prompts{{
    {"TipsForm", "Panel/SureBtn", "", "Panel/CancelBtn"},
    {"TipsSmallForm", "Panel/SureBtn", "", "Panel/CancelBtn"},
    {"ResultForm", "Panel/GoOnBtn", "Panel/RestartBtn", ""},
}};

struct BadgeKey
{
    Key KeyboardKey;
    GamepadButton PadButton;
    std::string_view Path; // below the form's root
};

constexpr std::array<BadgeKey, 3> Badges{{
    {Key::E, GamepadButton::RightShoulder, "FlyBtn2/Unlock"},
    {Key::Digit1, GamepadButton::East, "NormalButtons/Skill1/Unlock"},
    {Key::Digit2, GamepadButton::DpadLeft, "NormalButtons/Skill2/Unlock"},
}};

// "Assets/GameMain/UI/UIForms/TipsForm.json" -> "TipsForm".
std::string_view LayoutName(std::string_view assetName)
{
    const std::size_t slash = assetName.find_last_of('/');
    if (slash != std::string_view::npos)
    {
        assetName.remove_prefix(slash + 1);
    }
    return assetName.substr(0, assetName.find('.'));
}

const PromptButtons* ButtonsOf(const Framework::UIForm& form)
{
    const std::string_view name = LayoutName(form.UIFormAssetName());
    for (const PromptButtons& prompt : Prompts)
    {
        if (prompt.Form == name)
        {
            return &prompt;
        }
    }
    return nullptr;
}

Engine::GameObject* Shown(Engine::GameObject& root, std::string_view path)
{
    if (path.empty())
    {
        return nullptr;
    }
    Engine::GameObject* go = root.Find(path);
    return go != nullptr && go->ActiveInHierarchy() ? go : nullptr;
}

// A form with no logic, or with logic of another type, gives a null result from the cast and so
// counts as not paused.
bool ShowsThePause(const Framework::UIForm& form)
{
    const auto* result = dynamic_cast<const Quorvane::ResultForm*>(form.Logic());
    const Quorvane::IMainProcedure* procedure = result != nullptr ? result->Procedure() : nullptr;
    return procedure != nullptr && procedure->IsGamePaused();
}
} // namespace

// Refills the shared lists m_Groups and m_Forms, so the result holds only until the next call.
// Without a FrameworkRoot, m_Forms stays empty and the callers find no form.
void PromptKeys::OpenForms(Engine::Application& app) const
{
    m_Forms.clear();
    auto* root = app.GetSubsystem<Framework::FrameworkRoot>();
    if (root == nullptr)
    {
        return;
    }
    m_Groups.clear();
    root->UI().GetAllUIGroups(m_Groups);
    // Highest depth first; the stable sort leaves groups of equal depth in the manager's order.
    std::stable_sort(m_Groups.begin(), m_Groups.end(),
                     [](const Framework::UIGroup* a, const Framework::UIGroup* b)
                     { return a->Depth() > b->Depth(); });
    for (const Framework::UIGroup* group : m_Groups)
    {
        for (Framework::UIForm* form : group->UIForms())
        {
            if (form != nullptr && form->IsOpen())
            {
                m_Forms.push_back(form);
            }
        }
    }
}

Framework::UIForm* PromptKeys::TopPrompt(Engine::Application& app) const
{
    OpenForms(app);
    for (Framework::UIForm* form : m_Forms)
    {
        if (ButtonsOf(*form) != nullptr && form->Root().ActiveInHierarchy())
        {
            return form;
        }
    }
    return nullptr;
}

bool PromptKeys::Prompt(Engine::Application& app, Action action) const
{
    Framework::UIForm* form = TopPrompt(app);
    if (form == nullptr)
    {
        return false;
    }
    // TopPrompt returns only forms that ButtonsOf knows, so the pointer is not null here.
    const PromptButtons& buttons = *ButtonsOf(*form);
    Engine::GameObject& root = form->Root();
    Engine::GameObject* target = nullptr;
    if (action == Action::Confirm)
    {
        target = Shown(root, buttons.Sure);
        target = target != nullptr ? target : Shown(root, buttons.SureElse);
    }
    else
    {
        target = Shown(root, buttons.Cancel);
        // ResultForm has no cancel path, so Escape on it presses Panel/GoOnBtn while the game is
        // paused, and nothing otherwise.
        if (target == nullptr && ShowsThePause(*form))
        {
            target = Shown(root, buttons.Sure); // continue
        }
    }
    if (target != nullptr)
    {
        Engine::UIDriver::Press(app, *target);
    }
    // True even if nothing was pressed, as an open prompt still takes the key.
    return true;
}

bool PromptKeys::Badge(Engine::Application& app, std::string_view badgePath) const
{
    OpenForms(app);
    for (Framework::UIForm* form : m_Forms)
    {
        if (Engine::GameObject* badge = Shown(form->Root(), badgePath))
        {
            // Only the first form that shows the badge is tried; a press that is not delivered
            // gives false, which leaves the key to the caller.
            return Engine::UIDriver::Press(app, *badge) == Engine::UIClickResult::Delivered;
        }
    }
    return false;
}

bool PromptKeys::OnKeyDown(Engine::Application& app, Key key) const
{
    switch (key)
    {
    case Key::Enter:
        return Prompt(app, Action::Confirm);
    case Key::Escape:
        return Prompt(app, Action::Cancel);
    default:
        break;
    }
    for (const BadgeKey& badge : Badges)
    {
        // The key is compared first, so the form search runs only for a badge key. With a prompt
        // up, the loop finds no other match and the method returns false.
        if (badge.KeyboardKey == key && TopPrompt(app) == nullptr)
        {
            return Badge(app, badge.Path);
        }
    }
    return false;
}

bool PromptKeys::OnPadButtonDown(Engine::Application& app, GamepadButton button) const
{
    // South only confirms; no pad button asks for Cancel here.
    if (button == GamepadButton::South)
    {
        return Prompt(app, Action::Confirm);
    }
    for (const BadgeKey& badge : Badges)
    {
        if (badge.PadButton == button && TopPrompt(app) == nullptr)
        {
            return Badge(app, badge.Path);
        }
    }
    return false;
}
} // namespace App
