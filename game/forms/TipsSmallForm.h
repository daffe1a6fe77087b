#pragma once

#include "game/forms/PromptForm.h"

#include <functional>
#include <string_view>
#include <utility>

namespace Quorvane
{
// The small in-game prompt: the sure button has a text of the opener's, the other is a plain close
// button whose layout text stays.
class TipsSmallForm final : public PromptForm
{
  public:
    TipsSmallForm() : PromptForm(false) {}

    // The actions run once, on the first button pressed; either may be empty.
    void Refresh(std::string_view tips, std::string_view sureBtnText, std::function<void()> sureBtnEvent,
                 std::function<void()> cancelBtnEvent)
    {
        Fill(tips, sureBtnText, std::move(sureBtnEvent), {}, std::move(cancelBtnEvent));
    }
};
} // namespace Quorvane
