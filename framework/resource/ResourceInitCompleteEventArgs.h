#pragma once

#include "framework/event/GameEventArgs.h"
#include "framework/referencepool/ReferencePool.h"

namespace Framework
{
// Raised (queued) by the ResourceManager once InitResources has found the content folder usable.
class ResourceInitCompleteEventArgs final : public GameEventArgs
{
  public:
    static inline const int EventId = EventIdOf<ResourceInitCompleteEventArgs>();
    int Id() const override { return EventId; }

    static ResourceInitCompleteEventArgs* Create()
    {
        return ReferencePool::Acquire<ResourceInitCompleteEventArgs>();
    }

    void Clear() override {}
};
} // namespace Framework
