/*
 * Checks how the localization manager picks its language, fills its dictionary and reports the
 * result of loading. The process environment is replaced by a reader over a map, and assets by a
 * fake loader, so no test depends on the machine it runs on. Text goes from the loader or straight
 * from the test to a helper, which adds strings back to the manager. Loading is finished by
 * pumping the loader and then updating the bus, in that order.
 */
#include "framework/localization/LocalizationManager.h"

#include "engine/core/Log.h"
#include "framework/event/EventManager.h"
#include "framework/localization/LoadDictionaryFailureEventArgs.h"
#include "framework/localization/LoadDictionarySuccessEventArgs.h"
#include "tests/framework/resource/FakeTextLoader.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{
using Framework::Language;

// Builds a reader that owns its variables. An unset name gives null while one set to "" gives an
// empty string, a difference the locale cases rely on. The returned pointer refers to the reader's
// own map, so it is valid only while that reader lives.
Framework::EnvironmentReader Environment(std::map<std::string, std::string> values)
{
    return [values = std::move(values)](const char* name) -> const char*
    {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

class Dictionary : public ::testing::Test
{
  protected:
    FrameworkTests::FakeTextLoader loader;
    Framework::EventManager events;
    // Declared after the loader and the bus because its constructor takes both, and members are
    // initialised in declaration order.
    Framework::LocalizationManager dictionary{loader, events, Environment({{"LANG", "ko_KR.UTF-8"}})};
    // Starts capturing only once the manager has been built, so messages from its construction
    // aren't included.
    Engine::LogCapture log;
};

// Takes note of what it is given and adds one string of its own.
struct RecordingHelper : Framework::ILocalizationHelper
{
    bool ParseData(Framework::LocalizationManager& localization, std::string_view text,
                   const Engine::UserData& userData) override
    {
        // Copied, because the view is only lent for the length of the call.
        Texts.push_back(std::string(text));
        UserData = userData.Get();
        // Calling back into the manager during the parse shows which manager was passed and which
        // language it has at that moment.
        localization.AddRawString("From.Helper", Framework::LanguageToString(localization.GetLanguage()));
        return Answer;
    }
    std::vector<std::string> Texts;
    Engine::Object* UserData = nullptr;
    bool Answer = true;
};

struct Owner : Engine::Object
{
};

TEST_F(Dictionary, StartsInTheSystemLanguage)
{
    EXPECT_EQ(dictionary.GetSystemLanguage(), Language::Korean);
    EXPECT_EQ(dictionary.GetLanguage(), Language::Korean);
    dictionary.SetLanguage(Language::English);
    EXPECT_EQ(dictionary.GetLanguage(), Language::English);
    // Unspecified is not accepted as a choice, so English stays.
    dictionary.SetLanguage(Language::Unspecified);
    EXPECT_EQ(dictionary.GetLanguage(), Language::English);
}

TEST_F(Dictionary, AddsStringsOnlyThroughItsHelper)
{
    auto helper = std::make_unique<RecordingHelper>();
    // Taken before the move; afterwards the manager owns the helper and this pointer only looks at
    // it.
    RecordingHelper* seen = helper.get();
    dictionary.SetLocalizationHelper(std::move(helper));
    Owner owner;

    EXPECT_TRUE(dictionary.ParseData("Menu.Start\tStart", Engine::UserData(&owner)));
    EXPECT_EQ(seen->Texts, std::vector<std::string>{"Menu.Start\tStart"});
    EXPECT_EQ(seen->UserData, &owner);
    // The single entry is the helper's own "From.Helper". The text's key is missing because this
    // helper doesn't parse, which shows that the manager adds nothing itself.
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_FALSE(dictionary.HasRawString("Menu.Start"));
    EXPECT_EQ(dictionary.GetRawString("From.Helper"), "Korean");

    seen->Answer = false;
    // The helper's answer is passed on as the result.
    EXPECT_FALSE(dictionary.ParseData("anything"));
}

TEST_F(Dictionary, TheDefaultHelperReadsKeyTabValueLines)
{
    // Covers a comment line, a blank line and Windows line ends, none of which leave a trace in
    // the dictionary. Only the first tab separates, so "Menu.Tip\tA\tB" gives the key "Menu.Tip"
    // and the value "A\tB".
    EXPECT_TRUE(dictionary.ParseData("# menu\r\nMenu.Start\tStart\r\n\r\nMenu.Tip\tA\tB\r\n"));
    EXPECT_EQ(dictionary.GetRawString("Menu.Start"), "Start");
    EXPECT_EQ(dictionary.GetRawString("Menu.Tip"), "A\tB");
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Dictionary, TheDefaultHelperStopsAtADuplicateKeyKeepingWhatCameBefore)
{
    // The third line repeats A, so parsing ends there: A keeps "1", B from line two stays and C is
    // not reached. A failed parse is therefore not rolled back.
    EXPECT_FALSE(dictionary.ParseData("A\t1\nB\t2\nA\t3\nC\t4\n"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "Can not add raw string with key 'A' which may be invalid or duplicate."),
              1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "line 3"));
    EXPECT_EQ(dictionary.GetRawString("A"), "1");
    EXPECT_TRUE(dictionary.HasRawString("B"));
    EXPECT_FALSE(dictionary.HasRawString("C"));
}

TEST_F(Dictionary, RawStringsNeedAKeyThatIsNotPresent)
{
    EXPECT_TRUE(dictionary.AddRawString("A", "1"));
    EXPECT_FALSE(dictionary.AddRawString("A", "2"));
    EXPECT_FALSE(dictionary.AddRawString("", "2"));
    EXPECT_EQ(dictionary.GetRawString("A"), "1");
    // An absent key reads as an empty string, so HasRawString is needed to tell it from an empty
    // value.
    EXPECT_EQ(dictionary.GetRawString("Z"), "");
    EXPECT_TRUE(dictionary.RemoveRawString("A"));
    EXPECT_FALSE(dictionary.RemoveRawString("A"));
    dictionary.AddRawString("B", "1");
    dictionary.RemoveAllRawStrings();
    EXPECT_EQ(dictionary.Count(), 0);
}

// Each handler casts to the concrete args without checking, so it must be subscribed only under
// the matching event id.
struct DictionaryListener : Engine::Object
{
    void OnSuccess(Engine::Object*, const Framework::GameEventArgs& e)
    {
        const auto& args = static_cast<const Framework::LoadDictionarySuccessEventArgs&>(e);
        Heard.push_back("ok " + args.DictionaryName + " " + args.DictionaryAssetName);
    }
    void OnFailure(Engine::Object*, const Framework::GameEventArgs& e)
    {
        const auto& args = static_cast<const Framework::LoadDictionaryFailureEventArgs&>(e);
        Heard.push_back("failed " + args.DictionaryName + ": " + args.ErrorMessage);
    }
    std::vector<std::string> Heard;
};

TEST_F(Dictionary, LoadingParsesThroughTheHelperAndReportsOnTheNextBusUpdate)
{
    DictionaryListener listener;
    events.Subscribe(Framework::LoadDictionarySuccessEventArgs::EventId,
                     Framework::EventHandler::Bind<&DictionaryListener::OnSuccess>(&listener));
    events.Subscribe(Framework::LoadDictionaryFailureEventArgs::EventId,
                     Framework::EventHandler::Bind<&DictionaryListener::OnFailure>(&listener));
    loader.SetText("Default.txt", "Menu.Start\tStart\n");
    // Has no tab, so the default helper fails on it. "Missing.txt" is given no text at all, which
    // makes the loader itself fail.
    loader.SetText("Broken.txt", "no tab here\n");

    dictionary.LoadDictionary("Default", "Default.txt");
    dictionary.LoadDictionary("Broken", "Broken.txt");
    dictionary.LoadDictionary("Missing", "Missing.txt");
    // The loads are answered here and the reports reach the listener on the bus update. They
    // arrive in the order the loads were requested.
    loader.Pump();
    events.Update(0, 0);

    EXPECT_EQ(listener.Heard,
              (std::vector<std::string>{"ok Default Default.txt",
                                        "failed Broken: Can not parse dictionary 'Broken' from "
                                        "'Broken.txt'.",
                                        "failed Missing: Asset 'Missing.txt' is not found."}));
    EXPECT_EQ(dictionary.GetRawString("Menu.Start"), "Start");
}

struct LocaleCase
{
    std::map<std::string, std::string> Environment;
    Language Expected;
};

TEST(SystemLanguage, ComesFromTheFirstLocaleVariableSet)
{
    // LC_ALL is looked at first, then LC_MESSAGES, then LANG. An empty value counts as unset, so
    // LC_ALL="" falls through to "de_DE" and gives German. A value of "C" counts as set, so the
    // search ends there with Unspecified and the French LANG is not used. Encoding and modifier
    // are ignored, and for Chinese the region decides between the two scripts.
    const std::vector<LocaleCase> cases = {
        {{{"LANG", "zh_CN.UTF-8"}}, Language::ChineseSimplified},
        {{{"LANG", "zh_SG"}}, Language::ChineseSimplified},
        {{{"LANG", "zh_TW.UTF-8"}}, Language::ChineseTraditional},
        {{{"LANG", "zh_HK"}}, Language::ChineseTraditional},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "en"}}, Language::English},
        {{{"LANG", "fr_FR.UTF-8@euro"}}, Language::French},
        {{{"LANG", "ko_KR.UTF-8"}}, Language::Korean},
        {{{"LANG", "ja_JP"}}, Language::Japanese},
        {{{"LANG", "pt_BR"}}, Language::Portuguese},
        {{{"LANG", "C.UTF-8"}}, Language::Unspecified},
        {{{"LANG", "POSIX"}}, Language::Unspecified},
        {{{"LANG", "xx_YY"}}, Language::Unspecified},
        {{}, Language::Unspecified},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, Language::German},
        {{{"LC_ALL", "es_ES"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, Language::Spanish},
        {{{"LC_ALL", "C"}, {"LANG", "fr_FR"}}, Language::Unspecified},
    };
    for (const LocaleCase& c : cases)
    {
        // The map is sorted by name, so the label is the value of LC_MESSAGES where present,
        // otherwise LC_ALL, otherwise LANG. The empty map is handled apart because it has no last
        // element.
        const std::string described =
            c.Environment.empty() ? "(nothing set)" : c.Environment.rbegin()->second;
        EXPECT_EQ(Framework::LocalizationManager::SystemLanguageOf(Environment(c.Environment)), c.Expected)
            << described;
    }
}

TEST(Language, NamesReadBackExactly)
{
    for (Language language :
         {Language::Unspecified, Language::ChineseSimplified, Language::ChineseTraditional, Language::English,
          Language::Korean, Language::Vietnamese})
    {
        // The parse returns an optional, and an empty one equals no language, so a name that can't
        // be read back fails here.
        EXPECT_EQ(Framework::LanguageFromString(Framework::LanguageToString(language)), language);
    }
    EXPECT_EQ(Framework::LanguageToString(Language::ChineseSimplified), "ChineseSimplified");
    // Matching is case sensitive.
    EXPECT_FALSE(Framework::LanguageFromString("english").has_value());
    EXPECT_FALSE(Framework::LanguageFromString("").has_value());
}
} // namespace
