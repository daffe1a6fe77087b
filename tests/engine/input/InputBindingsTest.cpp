/*
 * Checks the table that ties each action to a key and an optional gamepad button. Every test
 * starts from the same two actions and tries binds that must succeed or be refused with a reason.
 * A refused bind leaves the old binding in place. The last test covers the text form in which
 * bindings are written and read back.
 */
#include "engine/input/InputBindings.h"

#include <gtest/gtest.h>

namespace
{
using Engine::GamepadButton;
using Engine::InputAction;
using Engine::InputBindings;
using Engine::Key;
using Result = InputBindings::BindResult;

// Sets only the defaults. InputBindings takes the current binding from them, which is why Jump is
// found on Space before any bind.
InputAction Action(const char* name, Key key, std::optional<GamepadButton> pad)
{
    InputAction a;
    a.Name = name;
    a.DefaultKey = key;
    a.DefaultPad = pad;
    return a;
}

// Fire has no pad button, so the tests also cover an action with an empty binding.
InputBindings Two()
{
    return InputBindings(
        {Action("Jump", Key::Space, GamepadButton::South), Action("Fire", Key::J, std::nullopt)});
}

TEST(InputBindings, AKeyBelongsToOneActionAndTheOwnerIsNamed)
{
    InputBindings b = Two();
    const InputBindings::Outcome taken = b.BindKey("Jump", Key::J);
    EXPECT_EQ(taken.Result, Result::Conflict);
    EXPECT_EQ(taken.Other, "Fire");
    EXPECT_EQ(b.Find("Jump")->Key, Key::Space);
    EXPECT_TRUE(b.BindKey("Jump", Key::Space).Ok()); // its own key again
    // Pad buttons follow the same rule as keys: South is Jump's, so Fire is refused and Jump is
    // named.
    EXPECT_EQ(b.BindPad("Fire", GamepadButton::South).Other, "Jump");
    EXPECT_EQ(b.BindKey("Nothing", Key::G).Result, Result::UnknownAction);
}

TEST(InputBindings, FunctionKeysAndReservedKeysAreNeverBound)
{
    InputBindings b = Two();
    // Function keys are refused without being reserved first, while Tab is refused below after the
    // Reserve call.
    EXPECT_EQ(b.BindKey("Jump", Key::F1).Result, Result::Reserved);
    EXPECT_EQ(b.BindKey("Jump", Key::F12).Result, Result::Reserved);
    b.Reserve(Key::Tab);
    EXPECT_EQ(b.BindKey("Jump", Key::Tab).Result, Result::Reserved);
    EXPECT_EQ(b.Find("Jump")->Key, Key::Space);
}

TEST(InputBindings, ARebindMovesTheActionAndResetBringsBackTheDefaults)
{
    InputBindings b = Two();
    const int version = b.Version();
    ASSERT_TRUE(b.BindKey("Jump", Key::G).Ok());
    ASSERT_TRUE(b.BindPad("Fire", GamepadButton::West).Ok());
    EXPECT_GT(b.Version(), version);
    EXPECT_EQ(b.ActionOfKey(Key::G)->Name, "Jump");
    // Moving Jump to G frees Space, which then belongs to no action.
    EXPECT_EQ(b.ActionOfKey(Key::Space), nullptr);
    EXPECT_FALSE(b.Find("Jump")->KeyIsDefault());
    b.ResetToDefaults();
    EXPECT_EQ(b.Find("Jump")->Key, Key::Space);
    // Reset also takes away a button that the default did not have.
    EXPECT_EQ(b.Find("Fire")->Pad, std::nullopt);
}

TEST(InputBindings, ValuesReadBackAsWritten)
{
    InputBindings b = Two();
    EXPECT_EQ(InputBindings::ValueText(*b.Find("Jump")), "Space|South");
    // The bar is written even without a pad button.
    EXPECT_EQ(InputBindings::ValueText(*b.Find("Fire")), "J|");
    Key key{};
    std::optional<GamepadButton> pad;
    ASSERT_TRUE(InputBindings::ParseValue("UpArrow|DpadLeft", key, pad));
    EXPECT_EQ(key, Key::UpArrow);
    EXPECT_EQ(pad, GamepadButton::DpadLeft);
    // The bar is required, so "J" fails where "J|" is the written form. A missing key, an unknown
    // name on either side and a third part fail too.
    for (const char* bad : {"", "|", "J", "J|Nope", "Nope|South", "J|South|X"})
    {
        EXPECT_FALSE(InputBindings::ParseValue(bad, key, pad)) << bad;
    }
}
} // namespace
