#pragma once

#include "engine/core/Object.h"

namespace Framework
{
class ReferencePool;
struct ReferenceCollection;

// Anything the reference pool can recycle (event arguments, small per-request objects).
// Clear() resets the object for its next use; the pool calls it on release.
class IReference : public Engine::Object
{
  public:
    ~IReference() override = default;
    virtual void Clear() = 0;

    // True while the object sits idle in the pool; nobody may use it then.
    bool IsInReferencePool() const { return m_InReferencePool; }

  private:
    friend class ReferencePool;
    // The pool of the object's concrete type, remembered so that a release needs no type lookup.
    ReferenceCollection* m_Collection = nullptr;
    bool m_InReferencePool = false;
};
} // namespace Framework
