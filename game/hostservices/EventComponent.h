#pragma once

#include "game/hostservices/ComponentBase.h"
#include "game/hostservices/EventPool.h"
#include "game/hostservices/GlobalEventArgs.h"

namespace Corvath
{
// The library's event service over its own pool. Queued events are delivered by OnUpdate, which
// only an owner that wants them calls: the game itself never fires into it.
class EventComponent final : public ComponentBase
{
  public:
    using Handler = EventPool<GlobalEventArgs>::Handler;

    EventComponent() { OnCreate(); }

    void OnUpdate(float elapseSeconds, float realElapseSeconds) override
    {
        m_EventPool.Update(elapseSeconds, realElapseSeconds);
    }
    void Shutdown() override { m_EventPool.Shutdown(); }

    bool Check(int id, const Handler& handler) const { return m_EventPool.Check(id, handler); }
    void Subscribe(int id, const Handler& handler) { m_EventPool.Subscribe(id, handler); }
    void Unsubscribe(int id, const Handler& handler) { m_EventPool.Unsubscribe(id, handler); }
    // Any thread.
    void Fire(Engine::Object* sender, GlobalEventArgs* e) { m_EventPool.Fire(sender, e); }
    void FireNow(Engine::Object* sender, GlobalEventArgs* e) { m_EventPool.FireNow(sender, e); }

  private:
    EventPool<GlobalEventArgs> m_EventPool;
};
} // namespace Corvath
