/*
 * Reads a comma-separated script of timed presses and plays it back against the game clock. Parse
 * checks the whole script up front and stops at the first bad item with a message. Update then
 * goes through all presses on each call, with m_Down and m_Up marking what was already sent, so
 * the items need not be in order of time.
 */
#include "app/ScriptedInput.h"

#include "app/ControlBindings.h"
#include "app/MenuNavigation.h"
#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace App
{
namespace
{
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The whole text must be a number, so "5x" is refused. from_chars also accepts "inf" and "nan",
// hence the finite test. A refused text may still have changed the output, so callers use it only
// on success.
bool ReadSeconds(std::string_view text, double& out)
{
    text = Trim(text);
    if (text.empty())
    {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0;
}
} // namespace

bool ScriptedInput::Parse(std::string_view script, std::vector<ScriptedPress>& out, std::string& error)
{
    out.clear();
    std::size_t index = 0;
    while (true)
    {
        const std::size_t comma = script.find(',');
        const std::string_view item = Trim(script.substr(0, comma));
        ++index;
        const std::size_t at = item.find('@');
        if (item.empty() || at == std::string_view::npos)
        {
            error = fmt::format("--press item {0} \"{1}\" is not KEY@SECONDS or KEY@FROM-TO", index, item);
            return false;
        }
        const std::string_view keyName = Trim(item.substr(0, at));
        ScriptedPress press;
        std::optional<Engine::Key> key = Engine::KeyFromName(keyName);
        // Key names are tried first, and a bare "Pad" is too short to pass. Key::Count fills the
        // key field of pad entries, which Update tells apart by Pad and PadOff.
        if (!key && keyName.size() > 3 && keyName.substr(0, 3) == "Pad")
        {
            const std::string_view padName = keyName.substr(3);
            press.PadOff = padName == "Off";
            press.Pad = Engine::GamepadButtonFromName(padName);
            key = press.PadOff || press.Pad ? std::optional<Engine::Key>(Engine::Key::Count) : std::nullopt;
        }
        if (!key)
        {
            error = fmt::format(
                "--press item {0} \"{1}\": no key is called \"{2}\" (keys are written Q, Space, 1, "
                "UpArrow, F1 ...; pad buttons PadA, PadDpadDown ...)",
                index, item, keyName);
            return false;
        }
        const std::string_view when = item.substr(at + 1);
        // The first dash splits the times, so in "Q@-2" the start is empty and is refused.
        const std::size_t dash = when.find('-');
        press.Key = *key;
        if (!ReadSeconds(when.substr(0, dash), press.Down))
        {
            error = fmt::format("--press item {0} \"{1}\": \"{2}\" is not a number of seconds", index, item,
                                Trim(when.substr(0, dash)));
            return false;
        }
        // Without an end time the key is held for TapSeconds.
        press.Up = press.Down + TapSeconds;
        if (dash != std::string_view::npos)
        {
            if (!ReadSeconds(when.substr(dash + 1), press.Up))
            {
                error = fmt::format("--press item {0} \"{1}\": \"{2}\" is not a number of seconds", index,
                                    item, Trim(when.substr(dash + 1)));
                return false;
            }
            if (press.Up <= press.Down)
            {
                error = fmt::format("--press item {0} \"{1}\": the key is let go before it is pressed", index,
                                    item);
                return false;
            }
        }
        out.push_back(press);
        if (comma == std::string_view::npos)
        {
            break;
        }
        script.remove_prefix(comma + 1);
    }
    return true;
}

ScriptedInput::ScriptedInput(std::vector<ScriptedPress> presses)
    : m_Presses(std::move(presses)), m_Down(m_Presses.size(), false), m_Up(m_Presses.size(), false)
{
}

void ScriptedInput::Update(Engine::Application& app, const ControlBindings& bindings, double gameSeconds)
{
    Engine::InputSystem* input = app.GetSubsystem<Engine::InputSystem>();
    if (input == nullptr || Finished())
    {
        return;
    }
    // Let go first, so that a key written twice in a row is pressed again rather than ignored.
    for (std::size_t i = 0; i < m_Presses.size(); ++i)
    {
        // For "Q@1-2,Q@2-3" at 2 s, the first press ends here and the second starts in the loop
        // below.
        if (m_Down[i] && !m_Up[i] && gameSeconds >= m_Presses[i].Up)
        {
            m_Up[i] = true;
            // Counted for a PadOff entry too, although it has nothing to let go.
            ++m_Released;
            if (m_Presses[i].Pad)
                input->SetGamepadButton(*m_Presses[i].Pad, false);
            else if (!m_Presses[i].PadOff)
                input->KeyUp(m_Presses[i].Key);
        }
    }
    for (std::size_t i = 0; i < m_Presses.size(); ++i)
    {
        // A press whose start and end both fall within one long frame still goes down here and
        // comes up on the next Update, so it is not lost.
        if (!m_Down[i] && gameSeconds >= m_Presses[i].Down)
        {
            m_Down[i] = true;
            const ScriptedPress& press = m_Presses[i];
            if (press.PadOff)
            {
                MenuNavigation::Of(app).OnPadRemoved();
            }
            else if (press.Pad)
            {
                input->SetGamepadButton(*press.Pad, true);
                bindings.OnPadButtonDown(app, *press.Pad);
            }
            else
            {
                // The input state is set before the bindings are told, so a binding that asks for
                // the key already finds it down.
                input->KeyDown(press.Key);
                bindings.OnKeyDown(app, press.Key);
            }
        }
    }
}
} // namespace App
