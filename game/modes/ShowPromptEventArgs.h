#pragma once

#include "framework/event/GameEventArgs.h"

#include <string>
#include <string_view>

namespace Quorvane
{
// A rule of the run offers the player a rewarded video: the level game's airdrop and extra-time
// offers (immediate). The HUD puts the text on the small tips form, whose sure button asks for the
// advert with RewardKey; an offer that finds the tips form busy waits there until it is free.
// Taken from the reference pool and released by the event bus after delivery; handlers must not keep it.
class ShowPromptEventArgs final : public Framework::GameEventArgs
{
  public:
    static inline const int EventId = Framework::EventIdOf<ShowPromptEventArgs>();
    int Id() const override { return EventId; }

    std::string Tips;
    std::string SureButtonText;
    std::string RewardKey;

    void Fill(std::string_view tips, std::string_view sureButtonText, std::string_view rewardKey)
    {
        Tips.assign(tips);
        SureButtonText.assign(sureButtonText);
        RewardKey.assign(rewardKey);
    }

    void Clear() override {}
};
} // namespace Quorvane
