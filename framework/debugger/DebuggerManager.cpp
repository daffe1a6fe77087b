#include "framework/debugger/DebuggerManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Framework
{
const DebuggerManager::DebuggerWindow* DebuggerManager::Find(std::string_view path) const
{
    auto it = std::find_if(m_Windows.begin(), m_Windows.end(),
                           [&](const DebuggerWindow& w) { return w.Path == path; });
    return it == m_Windows.end() ? nullptr : &*it;
}

bool DebuggerManager::RegisterDebuggerWindow(std::string_view path, std::function<void()> draw)
{
    // An empty std::function throws when called, so it is refused here and DrawWindow can call
    // Draw without a check.
    if (path.empty() || !draw)
    {
        Engine::Log::Warning("Debugger window path or draw callback is invalid.");
        return false;
    }
    if (HasDebuggerWindow(path))
    {
        Engine::Log::Warning("Debugger window '{0}' is already registered.", path);
        return false;
    }
    m_Windows.push_back(DebuggerWindow{std::string(path), std::move(draw)});
    return true;
}

bool DebuggerManager::UnregisterDebuggerWindow(std::string_view path)
{
    auto it = std::find_if(m_Windows.begin(), m_Windows.end(),
                           [&](const DebuggerWindow& w) { return w.Path == path; });
    if (it == m_Windows.end())
    {
        return false;
    }
    m_Windows.erase(it);
    if (m_Selected == path)
    {
        m_Selected.clear();
    }
    return true;
}

bool DebuggerManager::SelectDebuggerWindow(std::string_view path)
{
    if (!HasDebuggerWindow(path))
    {
        Engine::Log::Warning("Debugger window '{0}' is not registered.", path);
        return false;
    }
    m_Selected = std::string(path);
    return true;
}

// Draws the window asked for, whether or not it is the selected one.
bool DebuggerManager::DrawWindow(std::string_view path) const
{
    const DebuggerWindow* window = Find(path);
    if (window == nullptr)
    {
        return false;
    }
    window->Draw();
    return true;
}
} // namespace Framework
