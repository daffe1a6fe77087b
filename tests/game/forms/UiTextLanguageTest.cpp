#include "game/forms/UiTextLanguage.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITextTranslator.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/setting/SettingManager.h"
#include "game/data/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureMenu.h"
#include "game/forms/MenuForm.h"
#include "game/forms/UIExtension.h"
#include "tests/game/entry/StartupFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace Quorvane;
using Framework::Language;
namespace fs = std::filesystem;

// Texts of the game's code that the player never sees (they only go to the log, the console or the host).
const std::set<std::string> NeverShown{"MainToMeunArgs的参数为空", "空", "∞"};

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool HasNonAscii(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

std::string Unescape(std::string_view literal)
{
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i)
    {
        if (literal[i] != '\\' || i + 1 == literal.size())
        {
            out.push_back(literal[i]);
            continue;
        }
        const char next = literal[++i];
        out.push_back(next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next);
    }
    return out;
}

void CollectJson(const nlohmann::json& value, const std::string& where,
                 std::map<std::string, std::string>& texts)
{
    if (value.is_object())
    {
        for (const auto& [key, child] : value.items())
        {
            if (key != "name") // object names are paths, never shown
            {
                CollectJson(child, where, texts);
            }
        }
    }
    else if (value.is_array())
    {
        for (const auto& child : value)
        {
            CollectJson(child, where, texts);
        }
    }
    else if (value.is_string() && HasNonAscii(value.get<std::string>()))
    {
        texts.emplace(value.get<std::string>(), where);
    }
}

// Every text the game can show, with where it comes from: the words of the form layouts, entity
// templates and scenes, the data tables' text columns (a boss's warning, a skill's effect) and the
// literals of the game's code and of the desktop program's (its video overlay) that are not log lines or
// comments. What another part of the game adds later is found here without a change to this test.
std::map<std::string, std::string> ShownTexts()
{
    std::map<std::string, std::string> texts;
    const fs::path content = fs::path(QUORVANE_CONTENT_DIR) / "Assets/GameMain";
    for (const char* folder : {"UI/UIForms", "Entities", "Scenes"})
    {
        for (const auto& file : fs::recursive_directory_iterator(content / folder))
        {
            if (file.path().extension() == ".json")
            {
                CollectJson(nlohmann::json::parse(ReadAll(file.path())), file.path().filename().string(),
                            texts);
            }
        }
    }
    for (const auto& file : fs::directory_iterator(content / "DataTables"))
    {
        if (file.path().extension() != ".txt")
        {
            continue;
        }
        std::istringstream lines(ReadAll(file.path()));
        for (std::string line; std::getline(lines, line);)
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream columns(line);
            int index = 0;
            for (std::string column; std::getline(columns, column, '\t'); ++index)
            {
                // Columns 0 and 2 are the designers' own notes.
                if (index >= 3 && HasNonAscii(column))
                    texts.emplace(column, file.path().filename().string());
            }
        }
    }
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<fs::path> sources;
    for (const char* folder : {"game", "app"})
    {
        for (const auto& file : fs::recursive_directory_iterator(fs::path(QUORVANE_SOURCE_DIR) / folder))
        {
            sources.push_back(file.path());
        }
    }
    for (const fs::path& path : sources)
    {
        if (path.extension() != ".cpp" && path.extension() != ".h")
            continue;
        std::istringstream lines(ReadAll(path));
        for (std::string line; std::getline(lines, line);)
        {
            const std::size_t start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line.compare(start, 2, "//") == 0 ||
                line.find("Log::") != std::string::npos)
                continue;
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
            {
                std::string text = Unescape((*it)[1].str());
                if (HasNonAscii(text) && NeverShown.count(text) == 0)
                    texts.emplace(std::move(text), path.filename().string());
            }
        }
    }
    return texts;
}

Engine::UITextTranslator Dictionary(Language language)
{
    const fs::path path = fs::path(QUORVANE_CONTENT_DIR) /
                          AssetUtility::GetDictionaryAsset(language, UiTextLanguage::DictionaryName);
    Engine::UITextTranslator translator;
    std::string error;
    EXPECT_TRUE(UiTextLanguage::Parse(ReadAll(path), language, translator, error)) << path << ": " << error;
    return translator;
}

TEST(UiTextLanguage, EveryTextTheGameShowsHasAnEntryInEveryLanguageItSpeaks)
{
    const std::map<std::string, std::string> texts = ShownTexts();
    ASSERT_GT(texts.size(), 60u); // the collection itself works
    for (Language language : {Language::English, Language::Korean, Language::ChineseTraditional})
    {
        const Engine::UITextTranslator translator = Dictionary(language);
        for (const auto& [text, where] : texts)
        {
            std::string shown;
            EXPECT_TRUE(translator.Translate(text, shown))
                << Framework::LanguageToString(language) << " has no entry for \"" << text << "\" (" << where
                << "): add one to each Localization/*/Dictionaries/UiTexts.xml";
        }
    }
}

TEST(UiTextLanguage, ReadsOnlyTheStringsOfItsLanguageAndStopsAtADuplicate)
{
    const std::string text = R"(<Dictionaries>
  <Dictionary Language="English"><String Key="返回" Value="Back" /></Dictionary>
  <Dictionary Language="Korean">
    <String Key="返回" Value="뒤로" />
    <String Key="获得金币：{0}&#13;&#10;剩余" Value="코인: {0}&#13;&#10;남음" />
    <String Key="返回" Value="돌아가기" />
    <String Key="确定" Value="확인" />
  </Dictionary>
</Dictionaries>)";
    Engine::UITextTranslator translator;
    std::string error;
    EXPECT_FALSE(UiTextLanguage::Parse(text, Language::Korean, translator, error));
    EXPECT_NE(error.find("返回"), std::string::npos) << error;
    std::string shown;
    ASSERT_TRUE(translator.Translate("返回", shown));
    EXPECT_EQ(shown, "뒤로");
    ASSERT_TRUE(translator.Translate("获得金币：7\r\n剩余", shown)); // line breaks survive the attribute
    EXPECT_EQ(shown, "코인: 7\r\n남음");
    EXPECT_FALSE(translator.Translate("确定", shown));

    Engine::UITextTranslator english;
    EXPECT_TRUE(UiTextLanguage::Parse(text, Language::English, english, error));
    EXPECT_EQ(english.Count(), 1);
    EXPECT_FALSE(UiTextLanguage::Parse("<Dictionaries><Dictionary>", Language::English, english, error));
}

TEST(UiTextLanguage, TheMenuStepsThroughTheFourLanguagesInTheirOwnNames)
{
    EXPECT_EQ(UiTextLanguage::Next(Language::ChineseSimplified), Language::ChineseTraditional);
    EXPECT_EQ(UiTextLanguage::Next(Language::Korean), Language::ChineseSimplified);
    EXPECT_EQ(UiTextLanguage::Next(Language::French), Language::ChineseSimplified);
    EXPECT_EQ(UiTextLanguage::OwnName(Language::Korean), "한국어");
    EXPECT_EQ(UiTextLanguage::OwnName(Language::English), "English");
}

struct MenuInLanguage
{
    GameTests::StartupFixture Game;
    MenuForm* Menu = nullptr;

    explicit MenuInLanguage(GameTests::StartupOptions options = {}, GameLaunchDesc desc = {})
        : Game(std::move(options))
    {
        EXPECT_TRUE(Game.Create(desc));
        EXPECT_TRUE(Game.RunUntil<ProcedureMenu>());
        Game.Frame(3);
        Menu = dynamic_cast<MenuForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::MenuForm));
        EXPECT_NE(Menu, nullptr);
    }

    const Engine::UIText& Label(const char* path) const
    {
        Engine::GameObject* go = Menu->GetGameObject().Find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go->GetComponent<Engine::UIText>();
    }
    std::string Shown(const char* path)
    {
        return Label(path).ShownPlainText(&Game.App.GetSubsystem<Engine::UIEventSystem>()->Translator());
    }
};

TEST(UiTextLanguage, AnEnglishDesktopDrawsTheMenuInEnglishWhileItsTextsStayAsWritten)
{
    MenuInLanguage menu;
    ASSERT_NE(menu.Menu, nullptr);
    EXPECT_EQ(menu.Label("StartBtn/Text").Text(), "开始游戏");
    EXPECT_EQ(menu.Shown("StartBtn/Text"), "Start");
    EXPECT_EQ(menu.Shown("LanguageBtn/Text"), "English");
}

TEST(UiTextLanguage, TheLanguageControlStoresTheNextLanguageAndTheMenuShowsItAtOnce)
{
    MenuInLanguage menu;
    ASSERT_NE(menu.Menu, nullptr);
    Engine::GameObject* button = menu.Menu->GetGameObject().Find("LanguageBtn");
    ASSERT_NE(button, nullptr);
    // English → Korean, the next language after English.
    EXPECT_EQ(Engine::UIDriver::Press(menu.Game.App, *button), Engine::UIClickResult::Delivered);
    menu.Game.Frame();
    EXPECT_EQ(GameEntry::Setting().GetString(Constant::Setting::Language), "Korean");
    EXPECT_EQ(GameEntry::Localization().GetLanguage(), Language::Korean);
    EXPECT_EQ(menu.Shown("StartBtn/Text"), "게임 시작");
    EXPECT_EQ(menu.Shown("LanguageBtn/Text"), "한국어");
    // The built-in strings follow.
    EXPECT_EQ(GameEntry::Localization().GetRawString("Common.Cancel"), "취소");

    EXPECT_EQ(Engine::UIDriver::Press(menu.Game.App, *button), Engine::UIClickResult::Delivered);
    menu.Game.Frame();
    EXPECT_EQ(GameEntry::Setting().GetString(Constant::Setting::Language), "ChineseSimplified");
    EXPECT_EQ(menu.Shown("StartBtn/Text"), "开始游戏");
}

TEST(UiTextLanguage, ALanguageFromTheCommandLineWinsForThisRunAndIsNotStored)
{
    Engine::LogCapture log;
    GameTests::StartupOptions options;
    options.StoredStrings[std::string(Constant::Setting::Language)] = "English";
    GameLaunchDesc desc;
    desc.Language = Language::ChineseTraditional;
    MenuInLanguage menu(options, desc);
    ASSERT_NE(menu.Menu, nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Init language settings complete, current language is "
                                                "'ChineseTraditional'."),
              1);
    EXPECT_EQ(menu.Shown("StartBtn/Text"), "開始遊戲");
    EXPECT_EQ(GameEntry::Setting().GetString(Constant::Setting::Language), "English");
}
} // namespace
