/*
 * Keeps the list of actions with the key and pad button each has now, and guards changes to it.
 * BindKey and BindPad look the action up, refuse a key or button that another action holds, and
 * raise m_Version only when a binding really changes. A saved set takes another path: ParseValue
 * reads the text, Set stores the result without looking for clashes, and Conflicts reports them
 * afterwards. No method adds or removes actions after construction, so rebinding doesn't
 * invalidate pointers from Find.
 */
#include "engine/input/InputBindings.h"

#include "engine/app/Application.h"

#include <algorithm>

namespace Engine
{
InputBindings::InputBindings(std::vector<InputAction> actions) : m_Actions(std::move(actions))
{
    // Whatever Key and Pad the caller filled in is overwritten here.
    for (InputAction& a : m_Actions)
    {
        a.Key = a.DefaultKey;
        a.Pad = a.DefaultPad;
    }
    // The function keys are the desktop's own (help, debug windows, full screen, screenshot).
    for (int k = static_cast<int>(Key::F1); k <= static_cast<int>(Key::F12); ++k)
    {
        // Relies on F1 to F12 being consecutive in the Key enum.
        m_Reserved.push_back(static_cast<Key>(k));
    }
}

InputBindings* InputBindings::Of(const Application& app)
{
    return app.GetSubsystem<InputBindings>();
}

const InputAction* InputBindings::Find(std::string_view action) const
{
    for (const InputAction& a : m_Actions)
    {
        if (a.Name == action)
        {
            return &a;
        }
    }
    return nullptr;
}

InputAction* InputBindings::FindMutable(std::string_view action)
{
    // The cast is legal because m_Actions is not const and neither is this method; it saves a
    // second copy of the search.
    return const_cast<InputAction*>(Find(action));
}

const InputAction* InputBindings::ActionOfKey(Key key) const
{
    for (const InputAction& a : m_Actions)
    {
        if (a.Key == key)
        {
            return &a;
        }
    }
    return nullptr;
}

const InputAction* InputBindings::ActionOfPad(GamepadButton button) const
{
    for (const InputAction& a : m_Actions)
    {
        // An action without a pad button matches nothing, so the optional is tested before it is
        // read.
        if (a.Pad && *a.Pad == button)
        {
            return &a;
        }
    }
    return nullptr;
}

InputBindings::Outcome InputBindings::BindKey(std::string_view action, Key key)
{
    InputAction* target = FindMutable(action);
    if (target == nullptr)
    {
        return {BindResult::UnknownAction, {}};
    }
    if (IsReserved(key))
    {
        return {BindResult::Reserved, {}};
    }
    const InputAction* owner = ActionOfKey(key);
    // The action's own key passes this test, so binding it again falls through to Bound without
    // raising the version.
    if (owner != nullptr && owner != target)
    {
        return {BindResult::Conflict, owner->Name};
    }
    if (target->Key != key)
    {
        target->Key = key;
        ++m_Version;
    }
    return {};
}

InputBindings::Outcome InputBindings::BindPad(std::string_view action, GamepadButton button)
{
    InputAction* target = FindMutable(action);
    if (target == nullptr)
    {
        return {BindResult::UnknownAction, {}};
    }
    const InputAction* owner = ActionOfPad(button);
    if (owner != nullptr && owner != target)
    {
        return {BindResult::Conflict, owner->Name};
    }
    // An empty optional differs from every button, so a first pad binding counts as a change too.
    if (target->Pad != button)
    {
        target->Pad = button;
        ++m_Version;
    }
    return {};
}

void InputBindings::ResetToDefaults()
{
    for (InputAction& a : m_Actions)
    {
        a.Key = a.DefaultKey;
        a.Pad = a.DefaultPad;
    }
    // Raised even if every binding was already at its default, unlike in BindKey and BindPad.
    ++m_Version;
}

void InputBindings::Reserve(Key key)
{
    if (!IsReserved(key))
    {
        m_Reserved.push_back(key);
    }
}

bool InputBindings::IsReserved(Key key) const
{
    return std::find(m_Reserved.begin(), m_Reserved.end(), key) != m_Reserved.end();
}

std::string InputBindings::ValueText(const InputAction& action)
{
    std::string text(KeyName(action.Key));
    text += '|';
    if (action.Pad)
    {
        text += GamepadButtonName(*action.Pad);
    }
    return text;
}

bool InputBindings::ParseValue(std::string_view text, Key& key, std::optional<GamepadButton>& pad)
{
    // For "J|West" the bar is at 1, giving key "J" and pad text "West"; "B|" leaves the pad text
    // empty, which means no pad button rather than an error.
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos)
    {
        return false;
    }
    const std::optional<Key> k = KeyFromName(text.substr(0, bar));
    if (!k)
    {
        return false;
    }
    const std::string_view padText = text.substr(bar + 1);
    std::optional<GamepadButton> p;
    if (!padText.empty())
    {
        p = GamepadButtonFromName(padText);
        if (!p)
        {
            return false;
        }
    }
    // The outputs are written only once both halves have parsed, so a false return leaves the
    // caller's values untouched.
    key = *k;
    pad = p;
    return true;
}

bool InputBindings::Set(std::string_view action, Key key, std::optional<GamepadButton> pad)
{
    InputAction* target = FindMutable(action);
    if (target == nullptr || IsReserved(key))
    {
        return false;
    }
    target->Key = key;
    target->Pad = pad;
    ++m_Version;
    return true;
}

std::vector<std::string> InputBindings::Conflicts() const
{
    std::vector<std::string> clashes;
    for (std::size_t i = 0; i < m_Actions.size(); ++i)
    {
        for (std::size_t j = 0; j < i; ++j)
        {
            const bool key = m_Actions[i].Key == m_Actions[j].Key;
            // Two actions that both lack a pad button don't clash, hence the test for a value
            // first.
            const bool pad = m_Actions[i].Pad && m_Actions[i].Pad == m_Actions[j].Pad;
            if (key || pad)
            {
                clashes.push_back(m_Actions[i].Name);
                // One clash is enough, so an action is listed once at most. If three actions share
                // J, the second and third are listed and the first is not.
                break;
            }
        }
    }
    return clashes;
}
} // namespace Engine
