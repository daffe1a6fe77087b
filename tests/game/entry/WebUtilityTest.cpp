/*
 * Percent-escapes UTF-8 text both ways and checks that the enum converters give the host library's
 * platform values.
 */
#include "game/entry/WebUtility.h"

#include "game/entry/EnumUtility.h"
#include "game/hostservices/GamePlatform.h"

#include <gtest/gtest.h>

namespace
{
using Quorvane::WebUtility;

TEST(WebUtility, EscapesAllButTheUnreservedAndUnescapesBack)
{
    const std::pair<const char*, const char*> cases[] = {
        {"abc-._~XYZ09", "abc-._~XYZ09"},
        {"a b&c=d/e?", "a%20b%26c%3Dd%2Fe%3F"},
        {"生存", "%E7%94%9F%E5%AD%98"},
        {"", ""},
    };
    for (const auto& [plain, escaped] : cases)
    {
        EXPECT_EQ(WebUtility::EscapeString(plain), escaped);
        EXPECT_EQ(WebUtility::UnescapeString(escaped), plain);
    }
    // Lower-case hex digits decode as well, although escaping writes upper case.
    EXPECT_EQ(WebUtility::UnescapeString("%e7%94%9f"), "生");
    // A percent sign without two hex digits after it fails the whole string, even when good text
    // stands before it.
    for (const char* broken : {"%", "%4", "%zz", "a%g0"})
    {
        EXPECT_FALSE(WebUtility::UnescapeString(broken)) << broken;
    }
}

TEST(EnumUtility, TheGamesConvertersAreTheLibrarys)
{
    EXPECT_EQ(Quorvane::EnumUtility<Corvath::GamePlatform>::StringConvertToEnum("Oppo"),
              Corvath::GamePlatform::Oppo);
    // A number without an enumerator comes back as the value 0, not as a cast 99.
    EXPECT_EQ(Quorvane::EnumUtility<Corvath::GamePlatform>::IntConvertToEnum(99), Corvath::GamePlatform{0});
}
} // namespace
