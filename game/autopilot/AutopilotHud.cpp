/*
 * Keeps weak references to the known forms, their controls and the joystick, and answers queries
 * and presses from them. Refresh has to run before the queries: it sets the clock, looks for forms
 * that are not live and notes since when each has been up, which IsReady relies on. When a form's
 * root object changes, Resolve looks its controls up again from the table, so presses and the
 * cooldown and lock queries need no lookup by path. Text reads do walk a path from the live root
 * on each call. The held stick deflection is stored apart from the joystick and so outlives a HUD
 * form.
 */
#include "game/autopilot/AutopilotHud.h"

#include "engine/app/Application.h"
#include "engine/input/TouchJoystick.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIText.h"

#include <charconv>

namespace Quorvane
{
namespace
{
// One row of the control table. The paths are relative to the root object of the form on Screen;
// an empty Cooldown or Unlock means the control has no such overlay, so it never counts as cooling
// or locked.
struct ControlInfo
{
    AutopilotScreen Screen;
    std::string_view Name;
    std::string_view Path;
    std::string_view Cooldown; // the overlay that fills while the button cools down
    std::string_view Unlock;   // the control laid over a locked feature
};

// Indexed by the value of HudControl, so the rows must stay in the order of that enum. A missing
// row would still compile: the array would end in a blank entry with empty paths, and a row left
// out of the middle would shift each control after it.
constexpr std::array<ControlInfo, static_cast<std::size_t>(HudControl::Count)> s_Controls{{
    {AutopilotScreen::Hud, "Attack1", "NormalButtons/Attack1/Btn", {}, {}},
    {AutopilotScreen::Hud, "Attack2", "NormalButtons/Attack2/Btn", {}, {}},
    {AutopilotScreen::Hud, "Skill1", "NormalButtons/Skill1/Btn", "NormalButtons/Skill1/Cd",
     "NormalButtons/Skill1/Unlock"},
    {AutopilotScreen::Hud, "Skill2", "NormalButtons/Skill2/Btn", "NormalButtons/Skill2/Cd",
     "NormalButtons/Skill2/Unlock"},
    {AutopilotScreen::Hud, "Skill3", "NormalButtons/Skill3/Btn", {}, {}},
    {AutopilotScreen::Hud, "Jump", "JumpBtn", {}, {}},
    {AutopilotScreen::Hud, "Fly1", "FlyBtn1/Btn", "FlyBtn1/Cd", {}},
    {AutopilotScreen::Hud, "Fly2", "FlyBtn2/Btn", "FlyBtn2/Cd", "FlyBtn2/Unlock"},
    {AutopilotScreen::Hud, "FlyUp", "FlyBtns/UpBtn/Btn", {}, {}},
    {AutopilotScreen::Hud, "FlyDown", "FlyBtns/DownBtn/Btn", {}, {}},
    {AutopilotScreen::Hud, "FlyAttack", "FlyBtns/AttackBtn/Btn", {}, {}},
    {AutopilotScreen::Hud, "Pause", "PauseBtn", {}, {}},
    {AutopilotScreen::Result, "ResultContinue", "Panel/GoOnBtn", {}, {}},
    {AutopilotScreen::Result, "ResultRestart", "Panel/RestartBtn", {}, {}},
    {AutopilotScreen::Result, "ResultReturn", "Panel/ReturnBtn", {}, {}},
    {AutopilotScreen::Prompt, "PromptSure", "Panel/SureBtn", {}, {}},
    {AutopilotScreen::Prompt, "PromptCancel", "Panel/CancelBtn", {}, {}},
}};

const ControlInfo& Info(HudControl control)
{
    return s_Controls[static_cast<std::size_t>(control)];
}

// Succeeds only if the whole text is one number: "35" passes, while "35s", " 35" and an empty text
// fail. On failure out may still have been written, as with "35s", so callers must go by the
// result.
bool ParseInt(std::string_view text, int& out)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, out);
    return error == std::errc() && end == last;
}

// The reference is weak, so a destroyed object shows up here as null. An object that is being
// destroyed or is inactive, such as a pooled form, counts as not live although the reference still
// reaches it.
bool Live(const Engine::Ref<Engine::GameObject>& object)
{
    const Engine::GameObject* go = object.Get();
    return go != nullptr && !go->IsDestroying() && go->ActiveInHierarchy();
}
} // namespace

AutopilotHud::AutopilotHud(Engine::Application& app) : m_App(app)
{
    // A negative time means "not shown". The member's own initialiser gives zero, which would read
    // as shown since time zero.
    m_ShownSince.fill(-1.0f);
}

void AutopilotHud::Refresh(float now)
{
    m_Now = now;
    bool missing = false;
    // One form that is not live is enough to keep the search going, so with no prompt up the
    // canvases are still walked every SearchInterval.
    for (const Engine::Ref<Engine::GameObject>& root : m_Roots)
    {
        missing = missing || !Live(root);
    }
    if (missing && now - m_LastSearch >= SearchInterval)
    {
        m_LastSearch = now;
        Search();
    }
    // Runs after the search, so a form found in this call gets its time at once. The time is set
    // only on the change from hidden to shown and then stays, which lets IsReady measure how long
    // the form has been up.
    for (std::size_t i = 0; i < ScreenCount; ++i)
    {
        if (!Live(m_Roots[i]))
        {
            m_ShownSince[i] = -1.0f;
        }
        else if (m_ShownSince[i] < 0.0f)
        {
            m_ShownSince[i] = now;
        }
    }
}

void AutopilotHud::Search()
{
    auto* events = m_App.GetSubsystem<Engine::UIEventSystem>();
    if (events == nullptr)
    {
        return;
    }
    for (const Engine::Canvas* canvas : events->SortedCanvases())
    {
        Engine::GameObject& go = canvas->GetGameObject();
        const std::string& name = go.Name();
        // Count stands for "not a form we know" until a name matches.
        AutopilotScreen screen = AutopilotScreen::Count;
        if (name == GameFormName)
        {
            screen = AutopilotScreen::Hud;
        }
        else if (name == ResultFormName)
        {
            screen = AutopilotScreen::Result;
        }
        else if (name == TipsSmallFormName || name == TipsFormName)
        {
            screen = AutopilotScreen::Prompt;
        }
        if (screen == AutopilotScreen::Count || !go.ActiveInHierarchy())
        {
            continue;
        }
        Engine::Ref<Engine::GameObject>& root = m_Roots[Index(screen)];
        // A form that comes back as the same object keeps the references resolved earlier; only a
        // different root costs a new lookup. The two tips forms share one slot, so if both are
        // active the later one in canvas order ends up in it.
        if (root.Get() != &go)
        {
            root = &go;
            Resolve(screen);
        }
    }
}

// Rebinds the controls that belong to this screen and leaves the others alone. A path that is not
// found leaves a null reference, which the queries and Press treat as a control that is not there.
void AutopilotHud::Resolve(AutopilotScreen screen)
{
    Engine::GameObject* root = m_Roots[Index(screen)].Get();
    for (std::size_t i = 0; i < ControlCount; ++i)
    {
        const ControlInfo& info = s_Controls[i];
        if (info.Screen != screen)
        {
            continue;
        }
        ControlRefs& refs = m_Controls[i];
        refs.Button = root ? root->Find(info.Path) : nullptr;
        refs.Cooldown = root && !info.Cooldown.empty() ? root->Find(info.Cooldown) : nullptr;
        refs.Unlock = root && !info.Unlock.empty() ? root->Find(info.Unlock) : nullptr;
    }
    if (screen == AutopilotScreen::Hud)
    {
        // The stick of a form that went away is let go; the new one is held where the old one was.
        Engine::TouchJoystick* old = m_Joystick.Get();
        Engine::GameObject* stick = root ? root->Find(JoystickPath) : nullptr;
        m_Joystick = stick ? stick->GetComponent<Engine::TouchJoystick>() : nullptr;
        if (old != nullptr && old != m_Joystick.Get())
        {
            old->ClearScriptedDeflection();
        }
        // SetStick stores the deflection even when there is no joystick, so one requested before
        // the HUD appeared takes effect here.
        if (m_Holding)
        {
            SetStick(m_Stick);
        }
    }
}

bool AutopilotHud::IsShown(AutopilotScreen screen) const
{
    return Live(m_Roots[Index(screen)]);
}

// Ready means nearly opaque or up for two seconds by the clock of the last Refresh. A form first
// seen at 10.0 with its alpha stuck at 0.5 becomes ready at 12.0.
bool AutopilotHud::IsReady(AutopilotScreen screen) const
{
    const Engine::GameObject* root = m_Roots[Index(screen)].Get();
    // This check must come before the use of root below, which may be null.
    if (!IsShown(screen))
    {
        return false;
    }
    // A form whose fade-in is held up (a paused clock) is still readable after a while.
    const bool longUp = m_ShownSince[Index(screen)] >= 0.0f && m_Now - m_ShownSince[Index(screen)] >= 2.0f;
    return longUp || Engine::UILayout::GroupsOf(*root).Alpha >= 0.95f;
}

Engine::GameObject* AutopilotHud::Root(AutopilotScreen screen) const
{
    return IsShown(screen) ? m_Roots[Index(screen)].Get() : nullptr;
}

// Being active is not enough: the layout must also yield a frame whose screen rectangle has an
// area. Without an event system there is no screen size to lay out against, so the answer is
// false.
bool AutopilotHud::OnScreen(const Engine::GameObject& object) const
{
    if (!object.ActiveInHierarchy())
    {
        return false;
    }
    const auto* events = m_App.GetSubsystem<Engine::UIEventSystem>();
    Engine::UIFrame frame;
    if (events == nullptr || !Engine::UILayout::ComputeFrame(object, events->ScreenSize(), frame))
    {
        return false;
    }
    return !frame.ScreenRect().IsEmpty();
}

bool AutopilotHud::IsShown(HudControl control) const
{
    const Engine::GameObject* button = m_Controls[Index(control)].Button.Get();
    return button != nullptr && IsShown(Info(control).Screen) && OnScreen(*button);
}

// The overlay may stay active after the cooldown, so the fill decides; the small threshold keeps a
// rounding remainder from counting as cooling.
bool AutopilotHud::IsCooling(HudControl control) const
{
    const Engine::GameObject* overlay = m_Controls[Index(control)].Cooldown.Get();
    if (overlay == nullptr || !overlay->ActiveInHierarchy())
    {
        return false;
    }
    const auto* image = overlay->GetComponent<Engine::UIImage>();
    return image != nullptr && image->Enabled() && image->FillAmount() > 0.001f;
}

bool AutopilotHud::IsLocked(HudControl control) const
{
    const Engine::GameObject* unlock = m_Controls[Index(control)].Unlock.Get();
    return unlock != nullptr && OnScreen(*unlock);
}

// Checks only that the form is up, not that the button is visible, cooled down or unlocked;
// callers who care ask IsUsable first. The attempt is counted before any check, so Pressed minus
// Delivered also includes presses on controls that were not found.
Engine::UIClickResult AutopilotHud::Press(HudControl control)
{
    HudPressRecord& record = m_Records[Index(control)];
    ++record.Pressed;
    Engine::GameObject* button = m_Controls[Index(control)].Button.Get();
    if (button == nullptr || !IsShown(Info(control).Screen))
    {
        return Engine::UIClickResult::NotFound;
    }
    const Engine::UIClickResult result = Engine::UIDriver::Press(m_App, *button);
    if (result == Engine::UIClickResult::Delivered)
    {
        ++record.Delivered;
    }
    return result;
}

// Gives null while the HUD is hidden, even if the joystick object still exists. SetStick and
// ReleaseStick use the reference directly and so still reach it then.
Engine::TouchJoystick* AutopilotHud::Joystick() const
{
    Engine::TouchJoystick* joystick = m_Joystick.Get();
    return joystick != nullptr && IsShown(AutopilotScreen::Hud) ? joystick : nullptr;
}

void AutopilotHud::SetStick(const Engine::Vec2& deflection)
{
    m_Stick = deflection;
    m_Holding = true;
    if (Engine::TouchJoystick* joystick = m_Joystick.Get())
    {
        joystick->SetScriptedDeflection(deflection);
    }
}

void AutopilotHud::ReleaseStick()
{
    m_Stick = Engine::Vec2(0.0f);
    // Clearing the flag keeps Resolve from pushing the stick again when a new HUD form turns up.
    m_Holding = false;
    if (Engine::TouchJoystick* joystick = m_Joystick.Get())
    {
        joystick->ClearScriptedDeflection();
    }
}

Engine::GameObject* AutopilotHud::Widget(AutopilotScreen screen, std::string_view path) const
{
    Engine::GameObject* root = Root(screen);
    return root != nullptr ? root->Find(path) : nullptr;
}

// The result points at the component's own string and is not a copy, so read it at once and do not
// keep it across frames. The views returned by Tooltip and ResultHeadline have the same limit.
const std::string* AutopilotHud::TextAt(AutopilotScreen screen, std::string_view path) const
{
    const Engine::GameObject* go = Widget(screen, path);
    if (go == nullptr || !go->ActiveInHierarchy())
    {
        return nullptr;
    }
    const auto* text = go->GetComponent<Engine::UIText>();
    return text != nullptr && text->Enabled() ? &text->Text() : nullptr;
}

bool AutopilotHud::ShowsGroundSet() const
{
    const Engine::GameObject* set = Widget(AutopilotScreen::Hud, "NormalButtons");
    return set != nullptr && set->ActiveInHierarchy();
}

// Told apart from the flying form by the attack button. The ground set is ruled out first, so
// neither flight set is reported while the ground buttons show.
bool AutopilotHud::ShowsFastFormSet() const
{
    return !ShowsGroundSet() && IsShown(HudControl::FlyAttack);
}

bool AutopilotHud::ShowsFlyingFormSet() const
{
    return !ShowsGroundSet() && (IsShown(HudControl::FlyUp) || IsShown(HudControl::FlyDown));
}

// For "500/350" the slash is at index 3, so max becomes 500 and current 350. If only the second
// half fails to parse, max has already been changed, so neither value may be used when this
// returns false.
bool AutopilotHud::ReadHealth(int& current, int& max) const
{
    const std::string* text = TextAt(AutopilotScreen::Hud, "HpBar/HpText");
    if (text == nullptr)
    {
        return false;
    }
    const std::string_view view(*text);
    const std::size_t slash = view.find('/');
    // The bar reads maximum first: "500/350".
    return slash != std::string_view::npos && ParseInt(view.substr(0, slash), max) &&
           ParseInt(view.substr(slash + 1), current);
}

bool AutopilotHud::ReadTimeLeft(float& seconds) const
{
    const std::string* text = TextAt(AutopilotScreen::Hud, "TimeText");
    if (text == nullptr)
    {
        return false;
    }
    const std::string_view view(*text);
    const std::size_t colon = view.find(':');
    int minutes = 0;
    int secs = 0;
    if (colon == std::string_view::npos || !ParseInt(view.substr(0, colon), minutes) ||
        !ParseInt(view.substr(colon + 1), secs))
    {
        return false;
    }
    // "1:05" gives 1 * 60 + 5 = 65 seconds. The output is written only here, so a failed read
    // leaves the caller's value alone.
    seconds = static_cast<float>(minutes * 60 + secs);
    return true;
}

std::string_view AutopilotHud::Tooltip() const
{
    const Engine::GameObject* banner = Widget(AutopilotScreen::Hud, "Tooltip");
    if (banner == nullptr || !banner->ActiveInHierarchy())
    {
        return {};
    }
    const std::string* text = TextAt(AutopilotScreen::Hud, "Tooltip/Text");
    return text != nullptr ? std::string_view(*text) : std::string_view();
}

std::string_view AutopilotHud::ResultHeadline() const
{
    const std::string* text = TextAt(AutopilotScreen::Result, "Panel/TooltipText");
    return text != nullptr ? std::string_view(*text) : std::string_view();
}

// Sums attempts, including those that did not reach their control.
int AutopilotHud::TotalPresses() const
{
    int total = 0;
    for (const HudPressRecord& record : m_Records)
    {
        total += record.Pressed;
    }
    return total;
}

std::string_view AutopilotHud::Name(HudControl control)
{
    return Info(control).Name;
}

std::string_view AutopilotHud::Path(HudControl control)
{
    return Info(control).Path;
}
} // namespace Quorvane
