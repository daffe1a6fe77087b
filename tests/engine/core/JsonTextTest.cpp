/*
 * Exercises JSON parsing with text it must refuse and text it must accept. Refusals run as one
 * parameterized test over a table of bad inputs, checking the returned false, the error text and
 * that the output value survives. The remaining tests cover input close to the limits, and the
 * wrapper that turns an exception from reading a parsed value into the same kind of error.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace Engine;

// The brackets are balanced, so Nested(2) gives [[]] and a refusal can come only from the depth,
// not from broken syntax.
std::string Nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

struct BadJson
{
    const char* Name;
    std::string Text;
    const char* Fault;
};

class JsonTextRefuses : public ::testing::TestWithParam<BadJson>
{
};

TEST_P(JsonTextRefuses, WithAnErrorNamingTheFile)
{
    nlohmann::json out = "untouched";
    std::string error;
    EXPECT_FALSE(JsonText::Parse(GetParam().Text, "Assets/GameMain/X.json", out, error));
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(error.rfind("Assets/GameMain/X.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().Fault), std::string::npos) << error;
    EXPECT_EQ(out, "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    JsonText, JsonTextRefuses,
    ::testing::Values(BadJson{"NumberBeyondADouble", R"({"duration": 1e400})", "number overflow"},
                      BadJson{"NumberWithAHugeExponent", "[2e222631]", "number overflow"},
                      BadJson{"NegativeNumberBeyondADouble", "[-1e400]", "number overflow"},
                      BadJson{"SyntaxErrorWithItsLine", "{\n  \"a\": ,\n}", "line 2"},
                      BadJson{"NestingBeyondTheBound", Nested(JsonText::MaxDepth + 1), "nested deeper than"},
                      BadJson{"NestingThousandsDeep", "{\"children\": " + Nested(5000) + "}", "at line 1"},
                      BadJson{"Empty", "", "parse error"}),
    [](const ::testing::TestParamInfo<BadJson>& info) { return std::string(info.param.Name); });

TEST(JsonText, ReadsNestingUpToTheBoundAndBracketsInsideTexts)
{
    nlohmann::json out;
    std::string error;
    EXPECT_TRUE(JsonText::Parse(Nested(JsonText::MaxDepth), "x", out, error)) << error;
    // The 501 characters are 500 brackets plus the one quote that the escaped \" stands for;
    // neither may end the string early or count as nesting.
    const std::string brackets = "{\"name\": \"" + std::string(500, '[') + "\\\"\"}";
    ASSERT_TRUE(JsonText::Parse(brackets, "x", out, error)) << error;
    EXPECT_EQ(out["name"].get<std::string>().size(), 501u);
    // The second number is 2 to the power of 64, one more than an unsigned 64-bit integer holds,
    // yet it is accepted because it fits a double.
    EXPECT_TRUE(JsonText::Parse("[1e308, 18446744073709551616]", "x", out, error)) << error;
}

TEST(JsonText, GuardTurnsATypeFaultIntoAnErrorNamingTheFile)
{
    const nlohmann::json doc = {{"name", 5}};
    std::string error;
    // Asking the number 5 for a string makes the JSON library throw inside the callback, and Guard
    // has to answer with false and an error.
    EXPECT_FALSE(JsonText::Guard("Assets/GameMain/X.json", error,
                                 [&] { return !doc["name"].get<std::string>().empty(); }));
    EXPECT_EQ(error.rfind("Assets/GameMain/X.json: ", 0), 0u) << error;
}
} // namespace
