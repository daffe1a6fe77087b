#pragma once

namespace Corvath
{
// The running level game, as the extra-time reward reaches it. Registered when it initialises.
class IRewardLevelGame
{
  public:
    virtual void AddLevelTimer(int addTimer) = 0;

  protected:
    ~IRewardLevelGame() = default;
};
} // namespace Corvath
