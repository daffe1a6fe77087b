#pragma once

#include "framework/ui/IUIGroupHelper.h"

namespace Framework
{
// The group helper used when a group is added without one: it only remembers the depth
// (headless runs and tests, where nothing draws).
class DefaultUIGroupHelper final : public IUIGroupHelper
{
  public:
    void SetDepth(int depth) override { m_Depth = depth; }
    int Depth() const { return m_Depth; }

  private:
    int m_Depth = 0;
};
} // namespace Framework
