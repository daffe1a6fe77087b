#pragma once

namespace Corvath
{
// The fighter, as rewards reach it. The player entity implements it and registers itself with the
// receiver while it is shown.
class IRewardPlayer
{
  public:
    virtual void ReLife() = 0;
    virtual void HpBuff() = 0;

  protected:
    ~IRewardPlayer() = default;
};
} // namespace Corvath
