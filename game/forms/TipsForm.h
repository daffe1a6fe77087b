#pragma once

#include "game/forms/PromptForm.h"

#include <functional>
#include <string_view>
#include <utility>

namespace Quorvane
{
// The prompt with a text of the opener's on both buttons ("Panel/CancelBtn/Text" too).
class TipsForm final : public PromptForm
{
  public:
    TipsForm() : PromptForm(true) {}

    // The actions run once, on the first button pressed; either may be empty.
    void Refresh(std::string_view tips, std::string_view sureBtnText, std::function<void()> sureBtnEvent,
                 std::string_view cancelBtnText, std::function<void()> cancelBtnEvent)
    {
        Fill(tips, sureBtnText, std::move(sureBtnEvent), cancelBtnText, std::move(cancelBtnEvent));
    }
};
} // namespace Quorvane
