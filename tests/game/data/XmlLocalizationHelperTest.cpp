/*
 * Feeds XML text to a LocalizationManager that has an XmlLocalizationHelper installed, and checks
 * which strings arrive and what is logged. The fixture wires the two together before each test. A
 * test then picks a language, calls ParseData, and reads the result back through the manager. The
 * language has to be set before parsing, because it decides which Dictionary elements are read. A
 * failed parse returns false and leaves one warning in the log capture.
 */
#include "game/data/XmlLocalizationHelper.h"

#include "engine/core/Log.h"
#include "framework/event/EventManager.h"
#include "framework/localization/LocalizationManager.h"
#include "tests/framework/resource/FakeTextLoader.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{
using Engine::LogLevel;
using Framework::Language;

// Mixes what must be read with what must be skipped. For Korean exactly two strings count: the
// Other element, the Note element and the dictionary spelled "korean" in lower case add nothing,
// so both element names and the language name have to match, case included.
const char* const TwoLanguages = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Dictionary Language="English">
    <String Key="Menu.Start" Value="Start" />
    <String Key="Menu.Store" Value="Store" />
  </Dictionary>
  <!-- a comment between dictionaries -->
  <Other Language="Korean"><String Key="Ignored" Value="x" /></Other>
  <Dictionary Language="Korean">
    <String Key="Menu.Start" Value="시작" />
    <Note Key="Ignored.Too" Value="x" />
    <String Key="Menu.Store" Value="상점" />
  </Dictionary>
  <Dictionary Language="korean">
    <String Key="Lower.Case" Value="x" />
  </Dictionary>
</Dictionaries>
)";

class XmlDictionary : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The manager takes ownership of the helper. It has to be installed before the first
        // ParseData, which relies on it to understand the XML.
        dictionary.SetLocalizationHelper(std::make_unique<Quorvane::XmlLocalizationHelper>());
    }

    // The loader and the event manager are declared before the dictionary because its constructor
    // takes them by reference. Members are built in this order and destroyed in reverse, so both
    // outlive it.
    FrameworkTests::FakeTextLoader loader;
    Framework::EventManager events;
    Framework::LocalizationManager dictionary{loader, events,
                                              [](const char*) -> const char* { return nullptr; }};
    Engine::LogCapture log;
};

TEST_F(XmlDictionary, OnlyTheStringsOfTheCurrentLanguageAreAdded)
{
    dictionary.SetLanguage(Language::Korean);
    ASSERT_TRUE(dictionary.ParseData(TwoLanguages));
    // Two, not three or more: a further entry would mean that Ignored, Ignored.Too or Lower.Case
    // had slipped in.
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_EQ(dictionary.GetRawString("Menu.Start"), "시작");
    EXPECT_EQ(dictionary.GetRawString("Menu.Store"), "상점");
    EXPECT_TRUE(log.Lines().empty());

    // Both languages use the same keys. Without emptying the manager first, the English Menu.Start
    // would meet the Korean one and be refused as a duplicate.
    dictionary.RemoveAllRawStrings();
    dictionary.SetLanguage(Language::English);
    ASSERT_TRUE(dictionary.ParseData(TwoLanguages));
    EXPECT_EQ(dictionary.GetRawString("Menu.Start"), "Start");
    EXPECT_EQ(dictionary.Count(), 2);
}

TEST_F(XmlDictionary, ADuplicateKeyStopsAtThatKeyAndKeepsWhatCameBefore)
{
    dictionary.SetLanguage(Language::Korean);
    // The English part repeats A as well, but it is not the current language and so causes no
    // warning. In the Korean part A=1 and B=2 are added, the second A fails, and C is never
    // reached.
    const char* text = R"(<Dictionaries>
  <Dictionary Language="English"><String Key="A" Value="1" /><String Key="A" Value="2" /></Dictionary>
  <Dictionary Language="Korean">
    <String Key="A" Value="1" /><String Key="B" Value="2" /><String Key="A" Value="3" /><String Key="C" Value="4" />
  </Dictionary>
</Dictionaries>)";
    EXPECT_FALSE(dictionary.ParseData(text));
    // One warning shows that parsing ended at the first refused key.
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Can not add raw string with key 'A' which may be invalid or duplicate."),
              1);
    // The first value stays; the 3 of the repeated key does not overwrite it, and nothing added
    // earlier is rolled back.
    EXPECT_EQ(dictionary.GetRawString("A"), "1");
    EXPECT_TRUE(dictionary.HasRawString("B"));
    EXPECT_FALSE(dictionary.HasRawString("C"));
}

TEST_F(XmlDictionary, AnEmptyKeyIsRefusedLikeADuplicate)
{
    dictionary.SetLanguage(Language::English);
    EXPECT_FALSE(
        dictionary.ParseData(R"(<Dictionaries><Dictionary Language="English"><String Key="" Value="x" />
</Dictionary></Dictionaries>)"));
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "Can not add raw string with key '' which may be invalid or duplicate."),
        1);
}

TEST_F(XmlDictionary, MalformedXmlIsWarnedAboutWithTheTextTheErrorAndWhereItHappened)
{
    dictionary.SetLanguage(Language::English);
    const std::string text =
        "<Dictionaries>\n  <Dictionary Language=\"English\">\n    <String Key=\"A\" Value=\"1\">\n"
        "</Dictionaries>";
    EXPECT_FALSE(dictionary.ParseData(text));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, LogLevel::Warning);
    const std::string prefix = "Can not parse dictionary '" + text + "' with exception '";
    // Searching backwards from position 0 can match at the start alone, so this is a test for
    // "starts with".
    ASSERT_EQ(lines[0].Text.rfind(prefix, 0), 0u) << lines[0].Text;
    // Cuts out the exception text between the prefix and the two closing characters, the quote and
    // the full stop, which are checked on their own below.
    const std::string exception =
        lines[0].Text.substr(prefix.size(), lines[0].Text.size() - prefix.size() - 2);
    // The exception has two parts split by a line break: the parser's own message, which just has
    // to be non-empty, and the place of the error.
    const std::size_t lineBreak = exception.find('\n');
    ASSERT_NE(lineBreak, std::string::npos) << exception;
    EXPECT_FALSE(exception.substr(0, lineBreak).empty());
    EXPECT_NE(exception.find("at line 4", lineBreak), std::string::npos) << exception;
    EXPECT_EQ(lines[0].Text.substr(lines[0].Text.size() - 2), "'.");
    EXPECT_EQ(dictionary.Count(), 0);
}

struct BrokenCase
{
    const char* Text;
    const char* Error;
};

TEST_F(XmlDictionary, AMissingRootOrAttributeFailsWithAWarning)
{
    dictionary.SetLanguage(Language::English);
    const BrokenCase cases[] = {
        {"<Strings />", "The root element 'Dictionaries' is missing."},
        {"<Dictionaries><Dictionary><String Key=\"A\" Value=\"1\" /></Dictionary></Dictionaries>",
         "Element 'Dictionary' has no attribute 'Language'."},
        {"<Dictionaries><Dictionary Language=\"English\"><String Value=\"1\" /></Dictionary></Dictionaries>",
         "Element 'String' has no attribute 'Key'."},
        {"<Dictionaries><Dictionary Language=\"English\"><String Key=\"A\" /></Dictionary></Dictionaries>",
         "Element 'String' has no attribute 'Value'."},
    };
    for (const BrokenCase& c : cases)
    {
        // Starts each case with an empty log, so that the check for a single line does not count
        // the warnings of earlier cases.
        log.Clear();
        EXPECT_FALSE(dictionary.ParseData(c.Text)) << c.Text;
        const std::string expected = std::string("Can not parse dictionary '") + c.Text +
                                     "' with exception '" + c.Error + "\nat line 1, column ";
        ASSERT_EQ(log.Lines().size(), 1u) << c.Text;
        EXPECT_EQ(log.Lines()[0].Text.rfind(expected, 0), 0u) << log.Lines()[0].Text;
    }
}

TEST_F(XmlDictionary, DictionariesOfOtherLanguagesAreNotLookedInto)
{
    dictionary.SetLanguage(Language::Korean);
    // This String has no Key, which fails the parse when English is current. With Korean current
    // the element is skipped unread, so the call succeeds silently.
    EXPECT_TRUE(dictionary.ParseData(R"(<Dictionaries><Dictionary Language="English"><String Value="1" />
</Dictionary></Dictionaries>)"));
    EXPECT_TRUE(log.Lines().empty());
}
} // namespace
