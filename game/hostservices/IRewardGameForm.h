#pragma once

namespace Corvath
{
// The in-game form, as the unlock rewards reach it. Registered while it is open.
class IRewardGameForm
{
  public:
    virtual void UnlockSkill1() = 0;
    virtual void UnlockSkill2() = 0;
    virtual void UnlockDeformation() = 0;
    virtual void UnlockDeformationSpd() = 0;

  protected:
    ~IRewardGameForm() = default;
};
} // namespace Corvath
