#pragma once

#include "engine/core/Log.h"
#include "game/hostservices/EventHandler.h"
#include "game/hostservices/ReferencePool.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvath
{
// Dispatches events by id to subscribed handlers, at once (FireNow) or queued until the next
// Update (Fire). Fire may be called from any thread: the queue has its own lock. Everything else,
// and every handler call, happens on the thread that calls Update or FireNow. The pool owns a fired
// event until it has been handled and then releases it to the library's reference pool, so a
// handler must not keep the event data.
template <typename T> class EventPool
{
  public:
    using Handler = EventHandler<T>;

    ~EventPool() { Shutdown(); }

    // False (and "事件处理方法为空" logged) without a handler.
    bool Check(int id, const Handler& handler) const
    {
        if (!handler)
        {
            Engine::Log::Error("事件处理方法为空");
            return false;
        }
        auto it = m_EventHandlers.find(id);
        return it != m_EventHandlers.end() &&
               std::find(it->second.begin(), it->second.end(), handler) != it->second.end();
    }

    void Subscribe(int id, const Handler& handler)
    {
        if (!handler)
        {
            Engine::Log::Error("事件处理方法为空，无法订阅");
            return;
        }
        std::vector<Handler>& handlers = m_EventHandlers[id];
        if (std::find(handlers.begin(), handlers.end(), handler) != handlers.end())
        {
            Engine::Log::Error("要订阅事件的处理方法已存在");
            return;
        }
        handlers.push_back(handler);
    }

    // The id stays known with an empty list, so a later event of it is reported as unhandled.
    void Unsubscribe(int id, const Handler& handler)
    {
        if (!handler)
        {
            Engine::Log::Error("事件处理方法为空，无法取消订阅");
            return;
        }
        auto it = m_EventHandlers.find(id);
        if (it == m_EventHandlers.end())
        {
            return;
        }
        std::vector<Handler>& handlers = it->second;
        handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
    }

    // Queued for the next Update; callable from any thread.
    void Fire(Engine::Object* sender, T* e)
    {
        std::lock_guard lock(m_QueueLock);
        m_Events.emplace_back(sender, e);
    }

    void FireNow(Engine::Object* sender, T* e) { HandleEvent(sender, e); }

    // Handles the queue to its end, including events its handlers fire.
    void Update(float /*elapseSeconds*/, float /*realElapseSeconds*/)
    {
        for (;;)
        {
            std::pair<Engine::Object*, T*> next;
            {
                std::lock_guard lock(m_QueueLock);
                if (m_Events.empty())
                {
                    return;
                }
                next = m_Events.front();
                m_Events.pop_front();
            }
            HandleEvent(next.first, next.second);
        }
    }

    // Drops the pending events, giving them back to the reference pool.
    void Clear()
    {
        std::deque<std::pair<Engine::Object*, T*>> dropped;
        {
            std::lock_guard lock(m_QueueLock);
            dropped.swap(m_Events);
        }
        for (auto& [sender, e] : dropped)
        {
            ReferencePool::Release(e);
        }
    }

    void Shutdown()
    {
        Clear();
        m_EventHandlers.clear();
    }

    int EventCount() const
    {
        std::lock_guard lock(m_QueueLock);
        return static_cast<int>(m_Events.size());
    }

  private:
    void HandleEvent(Engine::Object* sender, T* e)
    {
        if (e == nullptr)
        {
            return;
        }
        const int id = e->Id();
        auto it = m_EventHandlers.find(id);
        if (it != m_EventHandlers.end())
        {
            if (it->second.empty())
            {
                Engine::Log::Error("事件没有对应处理方法：{0}", id);
            }
            else
            {
                // A copy: a handler may subscribe or unsubscribe while it runs.
                const std::vector<Handler> handlers = it->second;
                for (const Handler& handler : handlers)
                {
                    handler.Invoke(sender, *e);
                }
            }
        }
        ReferencePool::Release(e);
    }

    std::unordered_map<int, std::vector<Handler>> m_EventHandlers;
    mutable std::mutex m_QueueLock;
    std::deque<std::pair<Engine::Object*, T*>> m_Events;
};
} // namespace Corvath
