/*
 * Checks the helpers for byte XOR, paths, text, time, addresses, enum conversion and JSON, each
 * test standing on its own. Bad input to the utility and enum helpers comes back as an empty or
 * false result, in several cases with an error in the log, whereas the JSON adapter throws. Tests
 * that look at the log open their capture before the failing call. The folder test works below the
 * test temp directory and clears its own tree before and after.
 */
#include "game/hostservices/Utility.h"

#include "engine/core/Log.h"
#include "game/hostservices/AppPlatform.h"
#include "game/hostservices/EnumUtility.h"
#include "game/hostservices/JsonAdapter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace
{
using Corvath::Utility;
using Bytes = Utility::Bytes;

TEST(Utility, XorWithCodeOneFlipsTheLowBitAndTwiceRestores)
{
    const Bytes input = {1, 2, 3};
    const Bytes code = {1};
    // The one-byte code is reused for every input byte: 1^1=0, 2^1=3 and 3^1=2. Since XOR undoes
    // itself, the second pass gives the input back.
    const auto once = Utility::Encryption::GetXorBytes(&input, &code);
    ASSERT_TRUE(once);
    EXPECT_EQ(*once, (Bytes{0, 3, 2}));
    EXPECT_EQ(*Utility::Encryption::GetXorBytes(&*once, &code), input);
}

TEST(Utility, QuickXorCombinesTheFirst220BytesOnly)
{
    const Bytes code = {0xff};
    const Bytes big(300, 0);
    const Bytes quick = *Utility::Encryption::GetQuickXorBytes(&big, &code);
    // Index 219 is the last of the 220 combined bytes and 220 the first left alone. A buffer
    // shorter than that, like the 100 bytes below, is combined whole.
    EXPECT_EQ(quick[219], 0xff);
    EXPECT_EQ(quick[220], 0x00);
    const Bytes small(100, 0);
    EXPECT_EQ(*Utility::Encryption::GetQuickXorBytes(&small, &code), Bytes(100, 0xff));
}

TEST(Utility, AMissingOrEmptyCodeIsLogged)
{
    Engine::LogCapture log;
    Bytes bytes = {1, 2};
    const Bytes empty;
    EXPECT_FALSE(Utility::Encryption::GetSelfXorBytes(&bytes, nullptr));
    // An empty code differs from a null one: the call still reports success and leaves the bytes
    // as they were, but logs its own error.
    EXPECT_TRUE(Utility::Encryption::GetSelfXorBytes(&bytes, &empty));
    EXPECT_EQ(bytes, (Bytes{1, 2}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Code is invalid."), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Code length is invalid."), 1);
    EXPECT_FALSE(Utility::Encryption::GetXorBytes(nullptr, &empty));
}

// A drive path gets all three slashes added, a path that starts with a slash supplies the third
// itself, and an address with a scheme keeps it and only has its backslashes turned.
TEST(Utility, RemotePathsGetExactlyThreeSlashes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Games\\save.dat", "file:///C:/Games/save.dat"},
        {"/home/q/save.dat", "file:///home/q/save.dat"},
        {"http://host/a\\b", "http://host/a/b"},
    };
    for (const auto& [input, expected] : cases)
    {
        EXPECT_EQ(Utility::Path::GetRemotePath(std::string_view(input)), expected) << input;
    }
    EXPECT_FALSE(Utility::Path::GetRemotePath(std::nullopt));
}

TEST(Utility, EmptyFoldersAreRemovedFromTheLeavesUp)
{
    const auto root = std::filesystem::path(::testing::TempDir()) / "corvath-empty";
    // Clears what an interrupted earlier run may have left, which would otherwise change the
    // result.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "a" / "b");
    std::filesystem::create_directories(root / "c");
    // Folder a becomes empty only once b is gone, so the children have to be handled before their
    // parent for the root to go as well.
    EXPECT_TRUE(Utility::Path::RemoveEmptyDirectory(root.string()));
    EXPECT_FALSE(std::filesystem::exists(root));

    std::filesystem::create_directories(root / "a");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // removal runs.
    std::ofstream(root / "kept.txt") << "x";
    // False means the root itself stayed because of the file; the empty folder a beside it is
    // removed all the same.
    EXPECT_FALSE(Utility::Path::RemoveEmptyDirectory(root.string()));
    EXPECT_FALSE(std::filesystem::exists(root / "a"));
    EXPECT_TRUE(std::filesystem::exists(root / "kept.txt"));
    std::filesystem::remove_all(root);

    Engine::LogCapture log;
    EXPECT_FALSE(Utility::Path::RemoveEmptyDirectory(""));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Directory name is invalid."));
}

TEST(Utility, FormatFillsNumberedPlaceholdersOnEveryThread)
{
    EXPECT_EQ(Utility::Text::Format("{1}-{0}", 1, "b"), "b-1");
    // A vector supplies the arguments by position, and one argument may fill several placeholders.
    EXPECT_EQ(Utility::Text::Format("{0}{0}", std::vector<std::string>{"x"}), "xx");
    Engine::LogCapture log;
    EXPECT_FALSE(Utility::Text::Format(nullptr, 1));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Format is invalid."));
    std::optional<std::string> other;
    // The join ends the thread before other is read, so the write through the reference cannot
    // race with the check.
    std::thread([&] { other = Utility::Text::Format("{0}", 7); }).join();
    EXPECT_EQ(other, "7");
}

TEST(Utility, MinutesAreWholeMinutesTruncated)
{
    // Integer division drops the remainder: 59999 / 60000 is 0, and the first full minute starts
    // at 60000.
    EXPECT_EQ(Utility::Timer::MillisecondToMinute(59999), 0);
    EXPECT_EQ(Utility::Timer::MillisecondToMinute(60000), 1);
    EXPECT_EQ(Utility::Timer::MinuteToSecond(3), 180);
}

TEST(Utility, VerificationAddressesCarryTheGameIdAndTheCard)
{
    // Only the end of the address is compared, so the host part can change without breaking the
    // test.
    EXPECT_TRUE(Utility::Url::GetAuthenticationStatusQueryUrl("110").ends_with(
        "polymerization-tools/antiindulge/get-auth-status?gameid=5&cardid=110"));
    EXPECT_TRUE(
        Utility::Url::GetOnlineTimeTodayUrl("110").ends_with("game-duration-today?gameid=5&cardid=110"));
    EXPECT_TRUE(Utility::Url::GetAuthenticationStatusModifyUrl().ends_with("antiindulge/set-auth-status"));
}

TEST(EnumUtility, ConvertsNamesAndNumbersAndNonMembersReadAsZero)
{
    using Converter = Corvath::EnumUtility<Corvath::AppPlatform>;
    EXPECT_EQ(Converter::EnumConvertToString(Corvath::AppPlatform::Ios), "Ios");
    EXPECT_EQ(Converter::StringConvertToEnum("Android"), Corvath::AppPlatform::Android);
    EXPECT_EQ(Converter::EnumConvertToInt(Corvath::AppPlatform::Ios), 2);
    EXPECT_EQ(Converter::IntConvertToEnum(2), Corvath::AppPlatform::Ios);
    // A number outside the enum falls back to Pc, while an unknown name, checked below, gives no
    // value and logs an error.
    EXPECT_EQ(Converter::IntConvertToEnum(7), Corvath::AppPlatform::Pc);
    Engine::LogCapture log;
    EXPECT_FALSE(Converter::StringConvertToEnum("Symbian"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "转换枚举Symbian失败:"));
}

TEST(JsonAdapter, RoundTripsByTheDefaultMappingAndRefusesRunTimeTypes)
{
    Corvath::JsonAdapter json;
    const std::string text = json.ToJson(nlohmann::json{{"a", 1}});
    const auto parsed = json.ToObject<std::map<std::string, int>>(text);
    EXPECT_EQ(parsed.at("a"), 1);
    // A type known only at run time cannot select a template conversion, so this overload throws.
    EXPECT_THROW(json.ToObject(typeid(int), text), std::logic_error);
}

// Text from outside (a host's message) nested or sized beyond what the game reads is refused by an
// exception the caller can catch, not by running out of stack in the parse or the dump.
TEST(JsonAdapter, RefusesTextTheGameWouldNotReadWithAnInvalidArgument)
{
    Corvath::JsonAdapter json;
    // The brackets balance, so this is well-formed JSON and has to be refused for its depth of
    // 32000 alone. Of the other two texts, 1e400 is beyond the range of a double and the last one
    // breaks off after the colon.
    const std::string deep = std::string(32000, '[') + std::string(32000, ']');
    for (const std::string& text : {deep, std::string("1e400"), std::string("{\"a\":")})
    {
        // Only the first 16 characters are printed on failure, to keep the 64000 brackets out of
        // the report.
        EXPECT_THROW(json.ToObject(text), std::invalid_argument) << text.substr(0, 16);
    }
    // A depth of 100 is still accepted, and the dump adds no spaces, so the text comes back
    // unchanged.
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_EQ(json.ToJson(json.ToObject(fine)), fine);
}
} // namespace
