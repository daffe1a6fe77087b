#pragma once

namespace Quorvane
{
// What the main procedure needs of the result form it opens (form id 5): the outcome of the run and
// a close. The form's logic implements it; the procedure finds it on the opened form's logic.
class IResultForm
{
  public:
    virtual void OnGameOver() = 0;
    // Also told when the form was opened by the pause button.
    virtual void OnGameSucceed() = 0;
    // Closes the form, at once or after its fade-out.
    virtual void Close(bool ignoreFade) = 0;

  protected:
    ~IResultForm() = default;
};
} // namespace Quorvane
