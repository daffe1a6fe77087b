#pragma once

#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

#include <string>

namespace Framework
{
// Raised (queued) by the ResourceManager when InitResources finds no usable content folder.
class ResourceInitFailureEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<ResourceInitFailureEventArgs>();
    int Id() const override { return EventId; }

    std::string ErrorMessage;

    static ResourceInitFailureEventArgs* Create(std::string errorMessage)
    {
        auto* e = ReferencePool::Acquire<ResourceInitFailureEventArgs>();
        e->ErrorMessage = std::move(errorMessage);
        return e;
    }

    void Clear() override { ErrorMessage.clear(); }
};
} // namespace Framework
