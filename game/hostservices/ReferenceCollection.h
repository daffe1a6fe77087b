#pragma once

#include "game/hostservices/IReference.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace Corvath
{
// The idle objects of one type. Owns them; a taken object belongs to its taker until it is released.
// Every operation locks the collection's own queue, so any thread may acquire and release.
class ReferenceCollection
{
  public:
    using Factory = std::function<std::unique_ptr<IReference>()>;

    explicit ReferenceCollection(Factory factory) : m_Factory(std::move(factory)) {}

    // The oldest idle object, or a new one when none is idle (null without a factory).
    IReference* Acquire();
    // Clears the object and keeps it for the next Acquire.
    void Release(IReference* reference);
    void Add(int count);
    void Remove(int count);
    void RemoveAll();
    int UnusedReferenceCount() const;
    // Lets a collection made by a release learn how to make its type.
    void SetFactory(Factory factory);

  private:
    mutable std::mutex m_Lock;
    Factory m_Factory;
    std::deque<std::unique_ptr<IReference>> m_References;
};
} // namespace Corvath
