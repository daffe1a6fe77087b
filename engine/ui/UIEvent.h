#pragma once

#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{
// Code listeners of a UI control's event (a click, a value change). Listeners run in the order they
// were added; one added during a call waits for the next call, one removed during a call is skipped.
// Owned by the control: listeners are dropped with it. Keep the id to remove a listener.
template <typename... Args> class UIEvent
{
  public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener)
    {
        m_Entries.push_back(Entry{m_NextId, std::move(listener), false});
        return m_NextId++;
    }
    void RemoveListener(int id)
    {
        for (Entry& e : m_Entries)
        {
            if (e.Id == id && !e.Removed)
            {
                e.Removed = true;
                m_NeedsCompact = true;
            }
        }
        Compact();
    }
    void RemoveAllListeners()
    {
        for (Entry& e : m_Entries)
        {
            e.Removed = true;
        }
        m_NeedsCompact = true;
        Compact();
    }
    std::size_t ListenerCount() const
    {
        return static_cast<std::size_t>(
            std::count_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return !e.Removed; }));
    }

    // `owner` is the object this event belongs to: when a listener destroys it, the call stops there.
    void Invoke(const Object& owner, Args... args)
    {
        std::weak_ptr<ObjectLife> alive = owner.Life();
        ++m_Depth;
        const std::size_t n = m_Entries.size();
        for (std::size_t i = 0; i < n; ++i)
        {
            if (m_Entries[i].Removed || !m_Entries[i].Fn)
            {
                continue;
            }
            m_Entries[i].Fn(args...);
            if (alive.expired())
            {
                return; // gone with its owner; touch nothing
            }
        }
        --m_Depth;
        Compact();
    }

  private:
    struct Entry
    {
        int Id;
        Listener Fn;
        bool Removed;
    };
    void Compact()
    {
        if (m_Depth > 0 || !m_NeedsCompact)
        {
            return;
        }
        m_NeedsCompact = false;
        m_Entries.erase(
            std::remove_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return e.Removed; }),
            m_Entries.end());
    }

    std::vector<Entry> m_Entries;
    int m_NextId = 1;
    int m_Depth = 0;
    bool m_NeedsCompact = false;
};
} // namespace Engine
