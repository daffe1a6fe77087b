#pragma once

namespace Corvath
{
// The level select, as the all-levels unlock reaches it: found on the open form's logic.
class IRewardLevelSelect
{
  public:
    virtual void RefereshLevelInfo() = 0;

  protected:
    ~IRewardLevelSelect() = default;
};
} // namespace Corvath
