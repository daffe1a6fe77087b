/*
 * Checks how texts are looked up in a translator and how a UI text draws the result. Each test
 * fills its own translator with Add and reads it back through Translate, which returns whether a
 * key matched and writes the result into the caller's string. Keys are either whole texts or
 * patterns with numbered slots. A UIText keeps the content it was set to and is handed the
 * translator when asked what it shows, so a change in the translator reaches it without another
 * SetText.
 */
#include "engine/ui/UITextTranslator.h"

#include "engine/ui/UIText.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using Engine::UITextTranslator;

// Starts the output as a copy of the text, because Translate leaves it alone when no key matches;
// an unknown text therefore comes back as itself.
std::string Shown(const UITextTranslator& translator, const std::string& text)
{
    std::string out = text;
    translator.Translate(text, out);
    return out;
}

TEST(UITextTranslator, LooksUpWholeTextsAndLeavesUnknownOnesAlone)
{
    UITextTranslator translator;
    ASSERT_TRUE(translator.Add("开始游戏", "Start"));
    std::string out = "untouched";
    EXPECT_TRUE(translator.Translate("开始游戏", out));
    EXPECT_EQ(out, "Start");
    out = "untouched";
    // A key without slots must match from end to end: one extra character makes it an unknown
    // text.
    EXPECT_FALSE(translator.Translate("开始游戏!", out));
    EXPECT_EQ(out, "untouched");
    EXPECT_FALSE(translator.Translate("", out));
}

TEST(UITextTranslator, AKeyWithSlotsMatchesTextsMadeFromItAndLooksUpWhatTheSlotsTook)
{
    UITextTranslator translator;
    ASSERT_TRUE(translator.Add("获得金币：{0}", "Coins: {0}"));
    // This key begins with the whole of the one above, so a two-line text fits both; the short
    // key's {0} could swallow the second line as well.
    ASSERT_TRUE(translator.Add("获得金币：{0}\r\n剩余：{1}", "{1} left\r\nCoins: {0}"));
    ASSERT_TRUE(translator.Add("Boss释放技能,效果是:{0}", "The boss uses a skill: {0}"));
    ASSERT_TRUE(translator.Add("防御力翻倍", "defence doubled"));

    // The last two rows mark the edge of a match: a slot may take nothing, but the fixed part
    // before it must be there in full.
    const std::pair<const char*, const char*> cases[] = {
        {"获得金币：25", "Coins: 25"},
        {"获得金币：25\r\n剩余：3", "3 left\r\nCoins: 25"}, // the longer key wins, slots in the value's order
        {"Boss释放技能,效果是:防御力翻倍", "The boss uses a skill: defence doubled"},
        {"Boss释放技能,效果是:无人知晓", "The boss uses a skill: 无人知晓"}, // an unknown part stays as it is
        {"获得金币：", "Coins: "},
        {"获得金", "获得金"},
    };
    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ(Shown(translator, text), expected) << text;
    }
}

// A HUD text changes every second into the same buffer: nothing of the longer text before stays.
TEST(UITextTranslator, ATranslationIntoAReusedBufferHoldsOnlyTheNewText)
{
    UITextTranslator translator;
    ASSERT_TRUE(translator.Add("获得金币：{0}", "Coins: {0}"));
    ASSERT_TRUE(translator.Add("获得金币：{0}\r\n剩余：{1}", "{1} left\r\nCoins: {0}{2}"));
    ASSERT_TRUE(translator.Add("防御力翻倍", "defence doubled"));
    std::string out;
    EXPECT_TRUE(translator.Translate("获得金币：12345\r\n剩余：300", out));
    EXPECT_EQ(out, "300 left\r\nCoins: 12345"); // a slot the key does not have is left out
    EXPECT_TRUE(translator.Translate("获得金币：7", out));
    EXPECT_EQ(out, "Coins: 7");
    EXPECT_TRUE(translator.Translate("获得金币：防御力翻倍", out));
    EXPECT_EQ(out, "Coins: defence doubled");

    // The same UIText is asked twice, long text first, so a leftover tail would show in the second
    // answer.
    Engine::UIText text;
    text.SetText("获得金币：12345\r\n剩余：300");
    EXPECT_EQ(text.ShownPlainText(&translator), "300 left\r\nCoins: 12345");
    text.SetText("获得金币：8");
    EXPECT_EQ(text.ShownPlainText(&translator), "Coins: 8");
}

TEST(UITextTranslator, RefusesEmptyAndRepeatedKeysAndEveryChangeMovesTheVersion)
{
    UITextTranslator translator;
    const auto start = translator.Version();
    EXPECT_FALSE(translator.Add("", "x"));
    EXPECT_EQ(translator.Version(), start);
    EXPECT_TRUE(translator.Add("返回", "Back"));
    EXPECT_FALSE(translator.Add("返回", "Return"));
    EXPECT_TRUE(translator.Add("剩余{0}", "{0} left"));
    // Keys with slots refuse a repeat just like plain ones, and the first value stands.
    EXPECT_FALSE(translator.Add("剩余{0}", "left: {0}"));
    EXPECT_EQ(Shown(translator, "返回"), "Back");
    EXPECT_EQ(translator.Count(), 2);
    const auto filled = translator.Version();
    EXPECT_NE(filled, start);
    translator.Clear();
    EXPECT_NE(translator.Version(), filled);
    EXPECT_EQ(translator.Count(), 0);
    EXPECT_EQ(Shown(translator, "返回"), "返回");
}

TEST(UIText, DrawsTheTranslationWhileItsContentStaysAsSet)
{
    UITextTranslator translator;
    translator.Add("再给我一次<color=cyan>机会</color>！", "One more <color=cyan>chance</color>!");
    Engine::UIText text;
    text.SetText("再给我一次<color=cyan>机会</color>！");
    EXPECT_EQ(text.ShownPlainText(&translator), "One more chance!");
    // The colour tags cut the translation into "One more ", "chance" and "!".
    ASSERT_EQ(text.ShownRuns(&translator).size(), 3u);
    EXPECT_EQ(text.PlainText(), "再给我一次机会！");
    EXPECT_EQ(text.ShownPlainText(nullptr), "再给我一次机会！");

    // A new language (or none) shows at once, without setting the text again.
    translator.Clear();
    EXPECT_EQ(text.ShownPlainText(&translator), "再给我一次机会！");
    translator.Add("再给我一次<color=cyan>机会</color>！", "한 번만 더 <color=cyan>기회</color>를!");
    EXPECT_EQ(text.ShownPlainText(&translator), "한 번만 더 기회를!");
    text.SetText("12");
    EXPECT_EQ(text.ShownPlainText(&translator), "12");
}
} // namespace
