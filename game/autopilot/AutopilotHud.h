#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventSystem.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{
class Application;
class GameObject;
class TouchJoystick;
} // namespace Engine

namespace Quorvane
{
// The screens the autopilot recognises, by the name of their form's root object.
enum class AutopilotScreen : std::uint8_t
{
    Hud,    // "GameForm": the in-game controls
    Result, // "ResultForm": won, lost or paused
    Prompt, // "TipsSmallForm" or "TipsForm": a question with sure and cancel
    Count,
};

// Every control the autopilot may touch. It touches nothing else.
enum class HudControl : std::uint8_t
{
    Attack1,
    Attack2,
    Skill1,
    Skill2,
    Skill3,
    Jump,
    Fly1,
    Fly2,
    FlyUp,
    FlyDown,
    FlyAttack,
    Pause,
    ResultContinue,
    ResultRestart,
    ResultReturn,
    PromptSure,
    PromptCancel,
    Count,
};

// How often the autopilot touched a control, and how many of those touches reached it (the rest
// landed on something covering it, such as a cooldown overlay, or found it off screen).
struct HudPressRecord
{
    int Pressed = 0;
    int Delivered = 0;
};

// The autopilot's eyes on the UI and its finger on the controls. It finds the forms that are on
// screen among the live canvases of the UIEventSystem by the names of their root objects, reads
// their widgets by layout path (texts, which button sets are shown, the fill of cooldown overlays,
// unlock covers) and presses buttons through UIDriver, with the same hit test as a finger, so a
// cover over a button takes the touch instead. The joystick is moved by its scripted deflection.
//
// Owned by the Autopilot. Holds only weak references to the UI, so forms may close, be pooled or be
// destroyed at any time; Refresh looks again (a full search of the canvases at most every 0.25 s of
// real time while a screen is missing). No allocation per frame once the forms have been found.
class AutopilotHud
{
  public:
    static constexpr std::string_view GameFormName = "GameForm";
    static constexpr std::string_view ResultFormName = "ResultForm";
    static constexpr std::string_view TipsSmallFormName = "TipsSmallForm";
    static constexpr std::string_view TipsFormName = "TipsForm";
    static constexpr std::string_view JoystickPath = "Joystick";
    static constexpr float SearchInterval = 0.25f;

    explicit AutopilotHud(Engine::Application& app);

    // Looks at the screen again; `now` is the autopilot's real-time clock in seconds.
    void Refresh(float now);

    bool IsShown(AutopilotScreen screen) const;
    // Shown and faded in far enough to read and touch.
    bool IsReady(AutopilotScreen screen) const;
    // The root object of the form on that screen, or null.
    Engine::GameObject* Root(AutopilotScreen screen) const;

    // On screen with a size (the jump button is shrunk away during flight).
    bool IsShown(HudControl control) const;
    // Its cooldown overlay is filled (the button looks dimmed).
    bool IsCooling(HudControl control) const;
    // Its unlock control is shown over it (pressing would ask for an advert).
    bool IsLocked(HudControl control) const;
    // Shown, not cooling, not locked.
    bool IsUsable(HudControl control) const
    {
        return IsShown(control) && !IsCooling(control) && !IsLocked(control);
    }
    // A finger tap on the control's centre. Recorded whatever the outcome.
    Engine::UIClickResult Press(HudControl control);

    Engine::TouchJoystick* Joystick() const;
    // Holds the stick at this deflection (x right turns, y forward) until changed or released.
    void SetStick(const Engine::Vec2& deflection);
    // Lets go of the stick: it reads its other sources again.
    void ReleaseStick();
    const Engine::Vec2& Stick() const { return m_Stick; }

    // Button sets of the HUD: ground (jump, attacks, skills), the fast form (flight set with the
    // attack button) and the flying form (flight set with up and down).
    bool ShowsGroundSet() const;
    bool ShowsFastFormSet() const;
    bool ShowsFlyingFormSet() const;

    // The health numbers ("max/current"); false when not shown or not readable.
    bool ReadHealth(int& current, int& max) const;
    // The timer ("m:ss"); false when not shown or not readable.
    bool ReadTimeLeft(float& seconds) const;
    // The banner's text while the banner shows, else empty.
    std::string_view Tooltip() const;
    // The result form's headline, else empty.
    std::string_view ResultHeadline() const;

    const HudPressRecord& Record(HudControl control) const { return m_Records[Index(control)]; }
    int TotalPresses() const;

    static std::string_view Name(HudControl control);
    static std::string_view Path(HudControl control);

  private:
    static constexpr std::size_t ScreenCount = static_cast<std::size_t>(AutopilotScreen::Count);
    static constexpr std::size_t ControlCount = static_cast<std::size_t>(HudControl::Count);
    static std::size_t Index(HudControl control) { return static_cast<std::size_t>(control); }
    static std::size_t Index(AutopilotScreen screen) { return static_cast<std::size_t>(screen); }

    void Search();
    void Resolve(AutopilotScreen screen);
    Engine::GameObject* Widget(AutopilotScreen screen, std::string_view path) const;
    const std::string* TextAt(AutopilotScreen screen, std::string_view path) const;
    bool OnScreen(const Engine::GameObject& object) const;

    struct ControlRefs
    {
        Engine::Ref<Engine::GameObject> Button;
        Engine::Ref<Engine::GameObject> Cooldown;
        Engine::Ref<Engine::GameObject> Unlock;
    };

    Engine::Application& m_App;
    std::array<Engine::Ref<Engine::GameObject>, ScreenCount> m_Roots;
    std::array<float, ScreenCount> m_ShownSince{};
    std::array<ControlRefs, ControlCount> m_Controls;
    std::array<HudPressRecord, ControlCount> m_Records{};
    Engine::Ref<Engine::TouchJoystick> m_Joystick;
    Engine::Vec2 m_Stick{0.0f};
    bool m_Holding = false;
    float m_Now = 0.0f;
    float m_LastSearch = -1.0e9f;
};
} // namespace Quorvane
