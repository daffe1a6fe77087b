#pragma once

#include "framework/referencepool/IReference.h"

#include <atomic>

namespace Framework
{
namespace Detail
{
inline int NextEventId()
{
    static std::atomic<int> s_NextId{0};
    return ++s_NextId;
}
} // namespace Detail

// A process-wide id for an event class, handed out on first use: distinct per class, never 0,
// but not stable between runs, so ids are never stored or sent anywhere.
template <typename T> int EventIdOf()
{
    static const int s_Id = Detail::NextEventId();
    return s_Id;
}

// Base of every event sent over the event bus. Events come from the reference pool, are filled by
// the firer and handed to EventManager::Fire or FireNow; the bus releases them after delivery.
// A handler must not keep the event past its return. Each class declares
//     static inline const int EventId = Framework::EventIdOf<MyEventArgs>();
// and returns it from Id().
class GameEventArgs : public IReference
{
  public:
    virtual int Id() const = 0;
};
} // namespace Framework
