#pragma once

#include "engine/input/InputCodes.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
class GameObject;
} // namespace Engine

namespace Framework
{
class UIGroup;
class UIForm;
} // namespace Framework

namespace App
{
// What a desktop player expects of the game's prompts: Enter (and the pad's A) presses the sure
// button of the topmost open prompt (the tips form, the small tips form, or the result form's
// continue, else its restart), Esc presses its cancel (on the result form only while it shows the
// pause: continue). The keys of locked controls (E, 1, 2 and their pad buttons, or whatever the
// player bound those actions to) press the control's "Unlock" badge while it is shown, which opens
// the unlock prompt. Every press goes through the UI's
// pointer path, so a covered or hidden button is not pressed. Held by the ControlBindings; the
// forms are looked up at each key press, nothing is kept.
class PromptKeys
{
  public:
    // A key or pad button went down: true when a prompt or badge took it (the caller then does
    // nothing else with it). Esc is taken whenever a prompt is open, so it never pauses under one.
    bool OnKeyDown(Engine::Application& app, Engine::Key key) const;
    bool OnPadButtonDown(Engine::Application& app, Engine::GamepadButton button) const;

    // The topmost open prompt form, null when none is open.
    Framework::UIForm* TopPrompt(Engine::Application& app) const;

  private:
    enum class Action
    {
        Confirm,
        Cancel,
    };
    bool Prompt(Engine::Application& app, Action action) const;
    bool Badge(Engine::Application& app, std::string_view badgePath) const;
    void OpenForms(Engine::Application& app) const;

    mutable std::vector<Framework::UIGroup*> m_Groups;
    mutable std::vector<Framework::UIForm*> m_Forms; // top first
};
} // namespace App
