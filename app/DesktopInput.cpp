/*
 * Translates SDL events into the engine's keys, pointers and gamepad state. Handle takes each
 * event, maps its codes with the two static tables, and for mouse and fingers goes through
 * QueuePointer, which converts window positions to pixels using the sizes last given to SetSizes.
 * Presses of keys and pad buttons go to the control bindings as well, after the input system has
 * them. Opened pads are held in m_Controllers from the constructor or their connection until they
 * are removed or this object ends. Fingers keep a slot from touch to lift, and its index is their
 * pointer id.
 */
#include "app/DesktopInput.h"

#include "app/ControlBindings.h"
#include "app/MenuNavigation.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIEventSystem.h"

#include <SDL.h>
#include <algorithm>
#include <fmt/format.h>

namespace App
{
using Engine::GamepadAxis;
using Engine::GamepadButton;
using Engine::Key;

DesktopInput::DesktopInput(Engine::Application& app, const ControlBindings& bindings)
    : m_App(app), m_Input(app.GetSubsystem<Engine::InputSystem>()), m_Bindings(bindings)
{
    // Fingers come as finger events only; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction: a mouse click must not come a second time as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL sends controller events only for opened pads, so those already plugged in are opened
    // here. The loop variable is a device index, which is not the instance id that a removal event
    // carries.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
    {
        if (SDL_IsGameController(i))
        {
            // A pad that fails to open is not stored, so the list holds no null handles.
            if (SDL_GameController* pad = SDL_GameControllerOpen(i))
            {
                m_Controllers.push_back(pad);
            }
        }
    }
}

// Closes what this object opened, so it has to run while SDL's controller subsystem is still up.
DesktopInput::~DesktopInput()
{
    for (void* pad : m_Controllers)
    {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    }
}

// Sizes are raised to at least 1 because QueuePointer divides by the window's size, and a size of
// 0 would break that. The UI is given the pixel size, the same space in which pointer positions
// are queued.
void DesktopInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight)
{
    m_WindowWidth = static_cast<float>(std::max(windowWidth, 1));
    m_WindowHeight = static_cast<float>(std::max(windowHeight, 1));
    m_PixelWidth = static_cast<float>(std::max(pixelWidth, 1));
    m_PixelHeight = static_cast<float>(std::max(pixelHeight, 1));
    if (auto* ui = m_App.GetSubsystem<Engine::UIEventSystem>())
    {
        ui->SetScreenSize(Engine::Vec2(m_PixelWidth, m_PixelHeight));
    }
}

// Scancodes name a key's place and not its letter, so bindings stay in place on other keyboard
// layouts. The ranges are mapped by offset, C being A plus 2, which requires the letters, Digit1
// to Digit9 and F1 to F12 to be consecutive in the Key enum, in this order.
std::optional<Key> DesktopInput::KeyFromScancode(int scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    {
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL puts 0 after 9, so the range starts at 1 and the zero has its own case below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    {
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode)
    {
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
        return Key::Enter;
    // The keypad's Enter counts as the main one; the game can not tell them apart.
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_UP:
        return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
        return Key::DownArrow;
    case SDL_SCANCODE_LEFT:
        return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return Key::RightArrow;
    default:
        return std::nullopt;
    }
}

// The lettered buttons become compass positions by their place on an Xbox pad: A is the lowest, so
// it is South. Buttons without a counterpart give no value.
std::optional<GamepadButton> DesktopInput::PadButtonFromSdl(int button)
{
    switch (button)
    {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

// Finds the slot of a finger by touch device and finger id together, or takes the lowest free one
// when `create` is set. With two fingers in slots 0 and 1, lifting the first frees 0 for the next
// touch while the second stays 1, so a pointer id does not change during a touch.
int DesktopInput::FingerSlot(std::int64_t touchId, std::int64_t fingerId, bool create)
{
    for (std::size_t i = 0; i < m_Fingers.size(); ++i)
    {
        if (m_FingerUsed[i] && m_Fingers[i].TouchId == touchId && m_Fingers[i].FingerId == fingerId)
        {
            return static_cast<int>(i);
        }
    }
    // A move or lift with no known touch before it, such as after ReleaseAll, gets no slot and is
    // ignored.
    if (!create)
    {
        return -1;
    }
    for (std::size_t i = 0; i < m_Fingers.size(); ++i)
    {
        if (!m_FingerUsed[i])
        {
            m_FingerUsed[i] = true;
            m_Fingers[i] = Finger{touchId, fingerId};
            return static_cast<int>(i);
        }
    }
    return -1; // more fingers than the UI follows
}

// Takes window units with y running down and queues pixels with y running up. In a 1280x720 window
// with 2560x1440 pixels, a click at (320, 180) becomes (640, 360) from the top and is queued as
// (640, 1080). Phase and button are cast straight to their enums, so callers must pass valid
// values.
void DesktopInput::QueuePointer(int phase, int pointerId, int button, float windowX, float windowY,
                                bool touch)
{
    if (!m_Input)
    {
        return;
    }
    Engine::PointerInput p;
    p.Phase = static_cast<Engine::PointerPhase>(phase);
    p.PointerId = pointerId;
    p.Button = static_cast<Engine::PointerButton>(button);
    const float x = windowX * m_PixelWidth / m_WindowWidth;
    const float y = windowY * m_PixelHeight / m_WindowHeight;
    p.Position = Engine::Vec2(x, m_PixelHeight - y);
    p.ScreenSize = Engine::Vec2(m_PixelWidth, m_PixelHeight);
    p.IsTouch = touch;
    m_Input->QueuePointer(p);
}

// Forgets the finger slots together with the held input. A finger still on the screen is then
// ignored until it touches anew.
void DesktopInput::ReleaseAll()
{
    if (m_Input)
    {
        m_Input->ReleaseAll();
    }
    m_FingerUsed.fill(false);
}

// Expects the pad to be gone from m_Controllers already, as the empty list decides whether the
// state is reset. While another pad remains, the shared state is left alone; the menus are told in
// both cases. m_Input is used without a check because Handle has made one before it calls this.
void DesktopInput::PadRemoved()
{
    Engine::Log::Info("A pad was disconnected");
    if (m_Controllers.empty())
    {
        // Nothing is left to let go of what it held: a stick held over would run on.
        for (std::size_t b = 0; b < Engine::GamepadButtonCount; ++b)
        {
            m_Input->SetGamepadButton(static_cast<Engine::GamepadButton>(b), false);
        }
        for (std::size_t a = 0; a < Engine::GamepadAxisCount; ++a)
        {
            m_Input->SetGamepadAxis(static_cast<Engine::GamepadAxis>(a), 0.0f);
        }
    }
    MenuNavigation::Of(m_App).OnPadRemoved();
}

// Expects a pointer to an SDL_Event. True means the event was dealt with here, even if it had no
// effect; false leaves it to the caller, as with unmapped keys, window events and unlisted types.
bool DesktopInput::Handle(const void* sdlEvent)
{
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    if (!m_Input)
    {
        return false;
    }
    auto mouseButton = [](Uint8 b)
    {
        return b == SDL_BUTTON_RIGHT    ? static_cast<int>(Engine::PointerButton::Right)
               : b == SDL_BUTTON_MIDDLE ? static_cast<int>(Engine::PointerButton::Middle)
                                        : static_cast<int>(Engine::PointerButton::Left);
    };
    switch (e.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const auto key = KeyFromScancode(e.key.keysym.scancode);
        if (!key)
        {
            return false;
        }
        if (e.type == SDL_KEYDOWN)
        {
            // SDL sends further key-down events while a key is held. Only the first one counts, so
            // a binding fires once per press; the repeats are still taken.
            if (e.key.repeat == 0)
            {
                m_Input->KeyDown(*key);
                m_Bindings.OnKeyDown(m_App, *key);
            }
        }
        else
        {
            m_Input->KeyUp(*key);
        }
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events made from touches are dropped here as well as by the hint, since the finger
        // events already cover them.
        if (e.button.which == SDL_TOUCH_MOUSEID)
        {
            return true;
        }
        QueuePointer(static_cast<int>(e.type == SDL_MOUSEBUTTONDOWN ? Engine::PointerPhase::Down
                                                                    : Engine::PointerPhase::Up),
                     Engine::PointerInput::MouseId, mouseButton(e.button.button),
                     static_cast<float>(e.button.x), static_cast<float>(e.button.y), false);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
        {
            return true;
        }
        // A move has no button of its own, so 0 merely fills the field.
        QueuePointer(static_cast<int>(Engine::PointerPhase::Move), Engine::PointerInput::MouseId, 0,
                     static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), false);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    {
        // Only a touch may claim a slot; moves and lifts have to find theirs.
        const bool down = e.type == SDL_FINGERDOWN;
        const int slot = FingerSlot(static_cast<std::int64_t>(e.tfinger.touchId),
                                    static_cast<std::int64_t>(e.tfinger.fingerId), down);
        // No slot was found or free. The event is still taken, so the caller does not see it.
        if (slot < 0)
        {
            return true;
        }
        const Engine::PointerPhase phase = down                     ? Engine::PointerPhase::Down
                                           : e.type == SDL_FINGERUP ? Engine::PointerPhase::Up
                                                                    : Engine::PointerPhase::Move;
        // SDL gives finger positions as fractions of the window. They are scaled to window units
        // first, so that QueuePointer treats them like the mouse: 0.25 across a width of 1280 is
        // 320.
        QueuePointer(static_cast<int>(phase), slot, 0, e.tfinger.x * m_WindowWidth,
                     e.tfinger.y * m_WindowHeight, true);
        if (e.type == SDL_FINGERUP)
        {
            // Freed only after the lift is queued under this id; a later touch may then reuse the
            // slot.
            m_FingerUsed[static_cast<std::size_t>(slot)] = false;
        }
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For this event `which` is a device index, as SDL_GameControllerOpen expects. Opening a
        // pad that is already open returns the same handle, which is how the search below spots
        // it.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        {
            if (std::find(m_Controllers.begin(), m_Controllers.end(), pad) == m_Controllers.end())
            {
                m_Controllers.push_back(pad);
                const char* name = SDL_GameControllerName(pad);
                Engine::Log::Info(fmt::format("A pad was connected: {0}", name != nullptr ? name : "?"));
            }
            else
            {
                SDL_GameControllerClose(pad); // opened at the start already: SDL counted a second open
            }
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = m_Controllers.begin(); it != m_Controllers.end(); ++it)
        {
            auto* pad = static_cast<SDL_GameController*>(*it);
            // Here `which` is an instance id, so each open pad's joystick is asked for its own.
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which)
            {
                SDL_GameControllerClose(pad);
                // Erased before PadRemoved, which looks at whether any pad is left. The erase also
                // invalidates the iterator, so the loop must end right after.
                m_Controllers.erase(it);
                PadRemoved();
                break;
            }
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto button = PadButtonFromSdl(e.cbutton.button))
        {
            const bool pressed = e.type == SDL_CONTROLLERBUTTONDOWN;
            // The event's pad id is not passed on, so all pads drive one shared state. Releases
            // update that state but do not reach the bindings.
            m_Input->SetGamepadButton(*button, pressed);
            if (pressed)
            {
                m_Bindings.OnPadButtonDown(m_App, *button);
            }
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
    {
        // The raw range is lopsided, -32768 to 32767, so the lowest value would come out slightly
        // below -1 without the clamp.
        const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        switch (e.caxis.axis)
        {
        case SDL_CONTROLLER_AXIS_LEFTX:
            m_Input->SetGamepadAxis(GamepadAxis::LeftX, v);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's stick axes grow downwards; the sign is turned so that up is positive. A stick
            // pushed fully up gives -1 here and is stored as 1.
            m_Input->SetGamepadAxis(GamepadAxis::LeftY, -v);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            m_Input->SetGamepadAxis(GamepadAxis::RightX, v);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            m_Input->SetGamepadAxis(GamepadAxis::RightY, -v);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // Triggers rest at 0 and only go up, so a negative reading is raised to 0.
            m_Input->SetGamepadAxis(GamepadAxis::LeftTrigger, std::max(v, 0.0f));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            m_Input->SetGamepadAxis(GamepadAxis::RightTrigger, std::max(v, 0.0f));
            break;
        default:
            break;
        }
        return true;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        {
            // Key releases go to another window once focus is lost, so anything held would stay
            // down without this. The event is still reported as not taken, which lets the caller
            // act on it too.
            ReleaseAll();
        }
        return false;
    default:
        return false;
    }
}
} // namespace App
