/*
 * Feeds markup strings to the rich text parser and checks the two things it gives back: the text
 * without tags, and the runs that colour and style it. Describe writes the runs as one string, so
 * each case is a single readable line and a failure shows the whole result. The last test goes
 * through UIText, whose plain text and runs must keep up with changes to its fields.
 */
#include "engine/ui/RichText.h"

#include "engine/ui/UIText.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace Engine;

// "text|rrggbbaa" per run, with "|b", "|i", "|size" when set; runs joined by " ; ".
std::string Describe(const std::string& plain, const std::vector<RichTextRun>& runs)
{
    std::string out;
    for (const RichTextRun& r : runs)
    {
        if (!out.empty())
            out += " ; ";
        // Adding 0.5 rounds to the nearest byte; a bare cast would turn a product just under 128
        // into 127.
        auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        // Begin and Length index the plain text in bytes, not characters, so a run over 机会 has to
        // start and end on whole UTF-8 sequences.
        out += fmt::format("{0}|{1:02x}{2:02x}{3:02x}{4:02x}", plain.substr(r.Begin, r.Length),
                           byte(r.Color.r), byte(r.Color.g), byte(r.Color.b), byte(r.Color.a));
        if (r.Bold)
            out += "|b";
        if (r.Italic)
            out += "|i";
        // A size of zero means the markup set none.
        if (r.Size)
            out += fmt::format("|{0}", r.Size);
    }
    return out;
}

struct RichTextCase
{
    const char* Markup;
    const char* Plain;
    const char* Runs;
};

class RichTextParse : public ::testing::TestWithParam<RichTextCase>
{
};

TEST_P(RichTextParse, GivesThePlainTextAndItsColouredRuns)
{
    const RichTextCase& c = GetParam();
    std::string plain;
    std::vector<RichTextRun> runs;
    // White is the base colour, so ffffffff in an expected run means that no colour tag applied
    // there.
    RichText::Parse(c.Markup, Color(1.0f), plain, runs);
    EXPECT_EQ(plain, c.Plain);
    EXPECT_EQ(Describe(plain, runs), c.Runs);
}

// The cases fix the rules for odd input. A closing tag brings back the enclosing colour (c is red
// again after the blue b), and an unclosed one lasts to the end. Unknown tags such as sprite
// vanish without splitting the run, while "<3", "<>" and a tag with no closing bracket stay as
// text. A colour name that is not known drops the tag but leaves the colour alone, and a tag pair
// around nothing gives no run.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    ::testing::Values(RichTextCase{"再给我一次<color=cyan>机会</color>！", "再给我一次机会！",
                                   "再给我一次|ffffffff ; 机会|00ffffff ; ！|ffffffff"},
                      RichTextCase{"<color=#ff000080>half</color>", "half", "half|ff000080"},
                      RichTextCase{"<color=\"#0f0\">short</color>", "short", "short|00ff00ff"},
                      RichTextCase{"<color=RED>a<color=#00f>b</color>c</color>d", "abcd",
                                   "a|ff0000ff ; b|0000ffff ; c|ff0000ff ; d|ffffffff"},
                      RichTextCase{
                          "<b>bold</b> <i>it</i> <size=40>big</size>", "bold it big",
                          "bold|ffffffff|b ;  |ffffffff ; it|ffffffff|i ;  |ffffffff ; big|ffffffff|40"},
                      RichTextCase{"x <unknown>y</unknown> <sprite=3>z", "x y z", "x y z|ffffffff"},
                      RichTextCase{"a < b and <3 and <> and <b c>", "a < b and <3 and <> and <b c>",
                                   "a < b and <3 and <> and <b c>|ffffffff"},
                      RichTextCase{"<color=notacolor>keeps</color>", "keeps", "keeps|ffffffff"},
                      RichTextCase{"</color>stray close", "stray close", "stray close|ffffffff"},
                      RichTextCase{"<color=red>never closed", "never closed", "never closed|ff0000ff"},
                      RichTextCase{"<color=red></color>", "", ""},
                      RichTextCase{"<color=red", "<color=red", "<color=red|ffffffff"}));

TEST(UIText, ParsesAgainOnlyWhenTheTextOrColourChanges)
{
    UIText text;
    text.SetText("<color=yellow>5</color>/10");
    EXPECT_EQ(text.PlainText(), "5/10");
    ASSERT_EQ(text.Runs().size(), 2u);
    // The second run is "/10", outside the tag, so it takes the component's own colour and must
    // follow the change below.
    EXPECT_EQ(text.Runs()[1].Color, Color(1.0f));

    text.Color = Color(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(text.Runs()[1].Color, text.Color);

    text.SupportRichText = false;
    EXPECT_EQ(text.PlainText(), "<color=yellow>5</color>/10");
}
} // namespace
