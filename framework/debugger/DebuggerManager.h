#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Framework
{
// The debugger service (the "Debugger" service): whether the in-game debug windows are up, and the
// named windows with the callbacks that draw them. The desktop app shows them with ImGui, calling
// a window's draw callback inside its ImGui window; headless runs never draw. Windows are listed
// in registration order; a path like "Profiler/Memory" groups windows in the app's menu.
class DebuggerManager : public Engine::Object
{
  public:
    struct DebuggerWindow
    {
        std::string Path;
        std::function<void()> Draw;
    };

    bool ActiveWindow() const { return m_ActiveWindow; }
    void SetActiveWindow(bool active) { m_ActiveWindow = active; }

    // False (with a warning) for an empty path, an empty callback or a path already taken.
    bool RegisterDebuggerWindow(std::string_view path, std::function<void()> draw);
    bool UnregisterDebuggerWindow(std::string_view path);
    bool HasDebuggerWindow(std::string_view path) const { return Find(path) != nullptr; }
    const std::vector<DebuggerWindow>& Windows() const { return m_Windows; }
    int WindowCount() const { return static_cast<int>(m_Windows.size()); }

    // The window the app shows; empty when none is chosen. Selecting an unknown path is refused.
    const std::string& SelectedWindow() const { return m_Selected; }
    bool SelectDebuggerWindow(std::string_view path);
    // Calls the window's draw callback; false when there is no such window.
    bool DrawWindow(std::string_view path) const;

  private:
    const DebuggerWindow* Find(std::string_view path) const;

    bool m_ActiveWindow = false;
    std::vector<DebuggerWindow> m_Windows;
    std::string m_Selected;
};
} // namespace Framework
