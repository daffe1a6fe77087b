#pragma once

#include "framework/event/GameEventArgs.h"

namespace FrameworkTests
{
// A plain event for tests of who hears what.
class CallEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<CallEventArgs>();
    int Id() const override { return EventId; }
    void Clear() override {}
};
} // namespace FrameworkTests
