#pragma once

#include "game/hostservices/IReference.h"

#include <typeinfo>

namespace Corvath
{
// The id of an event class: the hash code of its own type, computed once on first use.
template <typename T> int EventIdOf()
{
    static const int s_Id = static_cast<int>(typeid(T).hash_code());
    return s_Id;
}

// Event data of the library's event pool. Each class declares
//     static inline const int EventId = Corvath::EventIdOf<MyEventArgs>();
// and returns it from Id(). The pool releases the object to the reference pool after delivery, so
// a handler must not keep it.
class GlobalEventArgs : public IReference
{
  public:
    virtual int Id() const = 0;
    void Clear() override {}
};
} // namespace Corvath
