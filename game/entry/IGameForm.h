#pragma once

#include <string_view>

namespace Quorvane
{
// What the main procedure needs of the in-game form it opens (form id 4): the countdown text and a
// close. The form's logic implements it; the procedure finds it on the opened form's logic.
class IGameForm
{
  public:
    // "2:05", or "∞" in the survival game.
    virtual void SetTimeText(std::string_view text) = 0;
    // Closes the form, at once or after its fade-out.
    virtual void Close(bool ignoreFade) = 0;

  protected:
    ~IGameForm() = default;
};
} // namespace Quorvane
