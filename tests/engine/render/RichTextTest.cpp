/*
 * Checks the path from markup to laid-out text: parsing splits a string into styled spans and
 * links, and layout measures those with a font, wraps them into runs and places them in a rect.
 * Expected positions and widths are computed from the same font's measurements, so they do not
 * depend on exact glyph sizes. Parsing and layout can also write into a result the caller keeps,
 * and the tests require that nothing of the earlier content survives there. The font tests at the
 * end cover the measurements themselves, including the fallback for a missing file.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

using namespace Engine;

namespace {

// Joins the spans back into one string; a line break is a span of its own, and its text is not
// looked at.
std::string Plain(const RichTextDocument& d) {
    std::string s;
    for (const auto& span : d.spans) s += span.lineBreak ? "|" : span.text;
    return s;
}

struct ParseCase {
    const char* name;
    const char* markup;
    const char* plain;  // line breaks shown as |
    // Line breaks count as spans too: "one|two|three" has 5, three texts and two breaks.
    int spans;
    int links;
    // Found by GoogleTest through argument-dependent lookup, so a failing case is reported by its
    // name instead of as raw bytes.
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

// Markup is switched on by the second argument, and 40 is the base size that percentages refer to.
TEST_P(RichTextParse, StripsKnownTagsAndKeepsTheRest) {
    const ParseCase& c = GetParam();
    const RichTextDocument d = RichText::Parse(c.markup, true, 40, false);
    EXPECT_EQ(Plain(d), c.plain);
    EXPECT_EQ(static_cast<int>(d.spans.size()), c.spans);
    EXPECT_EQ(static_cast<int>(d.links.size()), c.links);
}

// A new span starts where the style or link changes, not at every tag: "x</b>y" drops the stray
// close and stays one span, while the links case gives "Read ", "terms", " and ", "FAQ" and ".",
// which makes 5. The names become part of the test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(ParseCase{"plain", "Power 12", "Power 12", 1, 0},
                      ParseCase{"bold_and_colour", "a<b>b<color=#FF0000>c</color></b>d", "abcd", 4, 0},
                      ParseCase{"line_breaks", "one\ntwo<br>three", "one|two|three", 5, 0},
                      ParseCase{"unknown_tag_is_text", "<i>x</i> a<b", "<i>x</i> a<b", 1, 0},
                      ParseCase{"bad_colour_is_text", "<color=nope>x", "<color=nope>x", 1, 0},
                      ParseCase{"stray_close_dropped", "x</b>y", "xy", 1, 0},
                      ParseCase{"unclosed_runs_to_end", "<size=20>big", "big", 1, 0},
                      ParseCase{"links", "Read <link=\"terms\">terms</link> and <link=faq>FAQ</link>.",
                                "Read terms and FAQ.", 5, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The closing tags come in a different order from the opening ones and partly in capitals, so each
// close has to end its own style and leave the others running.
TEST(RichTextStyles, NestedStylesResolveAndCloseInAnyOrder) {
    const RichTextDocument d = RichText::Parse("<b><color=red><size=150%>A</size>B</b>C</color>D", true, 40, false);
    // An assertion rather than an expectation, because the lines below index spans 0 to 3.
    ASSERT_EQ(d.spans.size(), 4u);
    EXPECT_TRUE(d.spans[0].bold);
    // 150% of the base size 40.
    EXPECT_FLOAT_EQ(d.spans[0].size, 60);
    EXPECT_TRUE(d.spans[0].hasColor);
    EXPECT_EQ(d.spans[0].color, Color(1, 0, 0, 1));
    EXPECT_TRUE(d.spans[1].bold);
    // Closing the size tag brings back the base size for B, which is still bold.
    EXPECT_FLOAT_EQ(d.spans[1].size, 40);
    // Bold closed before the colour: C keeps the colour, loses bold.
    EXPECT_FALSE(d.spans[2].bold);
    EXPECT_TRUE(d.spans[2].hasColor);
    EXPECT_FALSE(d.spans[3].hasColor);
    EXPECT_EQ(d.links.size(), 0u);

    // With markup switched off, the tags stay in the text as typed.
    const RichTextDocument off = RichText::Parse("<b>x</b>", false, 40, false);
    EXPECT_EQ(Plain(off), "<b>x</b>");

    Color c;
    // Eight digits are red, green, blue and alpha in pairs, so 80 gives an alpha of 128 / 255,
    // about 0.5. Five digits fit no form and are refused.
    ASSERT_TRUE(RichText::ParseColor("#11223380", c));
    EXPECT_NEAR(c.g, 0x22 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.a, 0x80 / 255.0f, 1e-6f);
    EXPECT_FALSE(RichText::ParseColor("#12345", c));
}

TEST(TextLayoutTest, LinksAreFoundWhereTheyAreLaidOut) {
    TextSettings s;
    s.font = Font::Default();
    s.size = 40;
    // y points up: the rect runs from -100 to 100, and the first line hangs from its top edge.
    const Rect rect(-500, -100, 1000, 200);
    const TextLayoutResult r = TextLayout::Build("Read the <link=terms>terms</link> or <link=faq>FAQ</link>", s, rect);
    ASSERT_EQ(r.links.size(), 2u);
    EXPECT_EQ(r.links[0].id, "terms");
    EXPECT_EQ(r.links[0].text, "terms");
    EXPECT_EQ(r.links[1].id, "faq");

    // The link's place is found by measuring the plain text before it, as the tags take no width.
    const float before = s.font->MeasureWidth("Read the ", 40, false);
    const float word = s.font->MeasureWidth("terms", 40, false);
    // The first baseline lies one ascent below the top of the rect.
    const float baseline = rect.YMax() - s.font->Ascent(40, false);
    // LinkAt gives the index into links, or -1 where the point is on none of them.
    EXPECT_EQ(r.LinkAt({rect.x + before + word * 0.5f, baseline + 5}), 0);
    EXPECT_EQ(r.LinkAt({rect.x + before - 5, baseline + 5}), -1);  // on "the "
    // The extra 10 moves the point off the left edge of FAQ and into the word.
    const float faqX = rect.x + s.font->MeasureWidth("Read the terms or ", 40, false) + 10;
    EXPECT_EQ(r.LinkAt({faqX, baseline}), 1);
    EXPECT_EQ(r.LinkAt({faqX, baseline - 200}), -1);  // below the line
}

TEST(TextLayoutTest, WrapsAlignsAndTruncates) {
    TextSettings s;
    s.font = Font::Default();
    s.size = 40;
    const float space = s.font->MeasureWidth(" ", 40, false);
    const float aaa = s.font->MeasureWidth("aaa", 40, false);
    // The extra 1 keeps rounding from pushing the second word to the next line. Five words then
    // need three lines: two, two and one.
    const float width = aaa * 2 + space + 1;  // two words per line
    s.alignment = TextAnchor::UpperRight;
    const float line = s.font->LineHeight(40, false);
    // Room for two lines and a little more, so the third one must be dropped.
    Rect rect(0, 0, width, line * 2 + 1);
    TextLayoutResult r = TextLayout::Build("aaa aaa aaa aaa aaa", s, rect);
    EXPECT_EQ(r.lineCount, 2);  // the third line does not fit and is dropped
    ASSERT_FALSE(r.runs.empty());
    // The first run starts its line, and that full line is as wide as the whole layout, so start
    // plus width has to meet the right edge.
    EXPECT_NEAR(r.runs[0].x + r.width, rect.XMax(), 0.5f);  // right-aligned

    s.verticalOverflow = VerticalWrapMode::Overflow;
    // Overflow keeps the line that truncation dropped, although the rect is unchanged.
    EXPECT_EQ(TextLayout::Build("aaa aaa aaa aaa aaa", s, rect).lineCount, 3);
    EXPECT_NEAR(TextLayout::PreferredHeight("aaa aaa aaa aaa aaa", s, width), 3 * line, 0.01f);
    // A rect lower than one line still shows the first line.
    s.verticalOverflow = VerticalWrapMode::Truncate;
    EXPECT_EQ(TextLayout::Build("aaa", s, Rect(0, 0, width, 5)).lineCount, 1);
    // A word longer than the line is broken between characters.
    EXPECT_EQ(TextLayout::Build("aaaaaaaaaaaa", s, Rect(0, 0, aaa + 1, 1000)).lineCount, 4);
}

// A text laid out again into a kept result (as a label does when its value changes) gets what a fresh layout
// gives, whatever the earlier text left in the kept runs, spans and links.
TEST(TextLayoutTest, LayoutIntoAKeptResultMatchesAFreshOne) {
    TextSettings s;
    s.font = Font::Default();
    s.size = 40;
    const Rect rect(0, 0, 300, 1000);
    // Long and short texts alternate, with an empty one between them, so the kept result has to
    // shrink and grow again; links, colours, sizes and breaks appear in some and are absent in the
    // next.
    const char* texts[] = {
        "<b>Gold</b> <color=red>x12</color>\n<size=50%><link=more>more</link></size> and\ttabs   here",
        "7",
        "",
        "a wordthatiswiderthantheline and <color=#00ff00>green <b>bold</b></color>\n\nend",
        "<link=a>first</link> <link=b>second</link>",
        "12",
    };
    // Declared outside the loop so that each layout starts from what the previous text left
    // behind.
    TextLayoutResult kept;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TextLayout::Build(text, s, rect, kept);
        const TextLayoutResult fresh = TextLayout::Build(text, s, rect);
        EXPECT_EQ(kept.lineCount, fresh.lineCount);
        EXPECT_FLOAT_EQ(kept.width, fresh.width);
        EXPECT_FLOAT_EQ(kept.height, fresh.height);
        // The counts must agree before the loop below indexes both lists with the same i.
        ASSERT_EQ(kept.runs.size(), fresh.runs.size());
        for (size_t i = 0; i < kept.runs.size(); ++i) {
            const TextRun& a = kept.runs[i];
            const TextRun& b = fresh.runs[i];
            EXPECT_EQ(a.text, b.text);
            EXPECT_FLOAT_EQ(a.x, b.x);
            EXPECT_FLOAT_EQ(a.baseline, b.baseline);
            EXPECT_FLOAT_EQ(a.width, b.width);
            EXPECT_FLOAT_EQ(a.size, b.size);
            EXPECT_EQ(a.bold, b.bold);
            EXPECT_EQ(a.hasColor, b.hasColor);
            EXPECT_EQ(a.link, b.link);
        }
        ASSERT_EQ(kept.links.size(), fresh.links.size());
        for (size_t i = 0; i < kept.links.size(); ++i) {
            EXPECT_EQ(kept.links[i].id, fresh.links[i].id);
            EXPECT_EQ(kept.links[i].text, fresh.links[i].text);
        }
    }
    // The same rule for the parser: the first text leaves three spans, a bold one, a break and a
    // plain one, and the second must leave just its own.
    RichTextDocument doc;
    RichText::Parse("<b>a</b>\nb", true, 40, false, doc);
    RichText::Parse("c", true, 40, false, doc);
    ASSERT_EQ(doc.spans.size(), 1u);
    EXPECT_EQ(doc.spans[0].text, "c");
    EXPECT_FALSE(doc.spans[0].bold) << "nothing left from the earlier parse";
    EXPECT_FALSE(doc.spans[0].lineBreak);
}

TEST(FontTest, MeasuresWithTheDejaVuFaces) {
    const auto font = Font::Default();
    ASSERT_TRUE(font);
    // Approximate metrics would mean that no real face was loaded, and the comparisons below would
    // say nothing about the font.
    EXPECT_FALSE(font->UsesApproximateMetrics());
    const float regular = font->MeasureWidth("Card Book", 40, false);
    EXPECT_GT(regular, 100);
    EXPECT_GT(font->MeasureWidth("Card Book", 40, true), regular);
    // Twice the size should give about twice the width; the 5 percent leaves room for rounding of
    // glyph widths at each size.
    EXPECT_NEAR(font->MeasureWidth("Card Book", 80, false), regular * 2, regular * 0.05f);
    EXPECT_EQ(font->MeasureWidth("", 40, false), 0);
    EXPECT_GT(font->Ascent(40, false), font->Descent(40, false));
}

TEST(FontTest, AMissingFileFallsBackToApproximateMetricsWithAnError) {
    // Has to exist before the load, or the error would be logged with nothing capturing it.
    Engine::LogCapture log;
    const auto font = Font::Load("/nonexistent/font.ttf");
    EXPECT_TRUE(font->UsesApproximateMetrics());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/font.ttf"));
    // Load still returns a usable font, so text can be measured and laid out without the file.
    EXPECT_GT(font->MeasureWidth("abc", 40, false), 0);
}

}  // namespace
