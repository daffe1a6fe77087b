#pragma once

namespace Corvath
{
// The main menu, as the older receiver's survival unlock reaches it. Registered while it is open.
class IRewardMenuForm
{
  public:
    virtual void RefreshVideoIcon() = 0;

  protected:
    ~IRewardMenuForm() = default;
};
} // namespace Corvath
