#pragma once

namespace Corvath
{
// Anything the library's reference pool can recycle. Clear() resets the object for its next use;
// the pool calls it on release.
class IReference
{
  public:
    virtual ~IReference() = default;
    virtual void Clear() = 0;
};
} // namespace Corvath
