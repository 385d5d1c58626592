/*
 * Parses marked-up strings into runs, each a piece of text with the colour, size, bold and italic
 * in force there, and compares the whole list with a hand-written one. Text, order, merging and
 * style therefore all have to match. Parsing starts from a base style, and tags override parts of
 * it until they close. The colour parser and the function that strips tags are also checked on
 * their own.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rs {

// Readable failures: the run's text and style instead of its bytes.
void PrintTo(const TextRun& run, std::ostream* out) {
    // GoogleTest finds PrintTo through the namespace of its argument, so it has to stay in rs
    // beside TextRun. In the unnamed namespace below it would be ignored.
    const TextStyle& s = run.style;
    *out << '"' << run.text << "\" color(" << s.color.r << ',' << s.color.g << ',' << s.color.b
         << ',' << s.color.a << ") size " << s.size << (s.bold ? " bold" : "")
         << (s.italic ? " italic" : "");
}

}  // namespace rs

namespace {

using rs::Color;
using rs::TextRun;
using rs::TextStyle;

// White and 20 matter to the tests: an explicit white tag must resolve to this same style, and
// 150% of 20 gives 30.
const TextStyle kBase{Color::White(), 20};

// The defaults repeat kBase, so an expected run names only what its tags changed.
TextStyle With(Color color, float size = 20, bool bold = false, bool italic = false) {
    return {color, size, bold, italic};
}

const Color kYellow = Color::FromBytes(255, 255, 0);
const Color kRed = Color::FromBytes(255, 0, 0);
const Color kBlue = Color::FromBytes(0, 0, 255);

TEST(RichText, task_line_splits_into_label_and_order) {
    std::vector<TextRun> runs =
        rs::ParseRichText("<color=yellow>TASK : </color>Go To Computer and Order Dust Bin", kBase);
    // The space before the closing tag stays in the coloured run; nothing is trimmed.
    std::vector<TextRun> expected = {{"TASK : ", With(kYellow)},
                                     {"Go To Computer and Order Dust Bin", kBase}};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(rs::StripRichText("<color=yellow>TASK : </color>Go To Computer"),
              "TASK : Go To Computer");
}

TEST(RichText, closing_a_tag_returns_to_the_enclosing_style) {
    std::vector<TextRun> colours =
        rs::ParseRichText("<color=red>a<color=blue>b</color>c</color>d", kBase);
    // After blue closes, "c" is red again and not the base white, so a closing tag must restore
    // the previous value, not reset it.
    std::vector<TextRun> expectedColours = {
        {"a", With(kRed)}, {"b", With(kBlue)}, {"c", With(kRed)}, {"d", kBase}};
    EXPECT_EQ(colours, expectedColours);

    // Each kind keeps its own stack, so tags may close out of order.
    std::vector<TextRun> mixed =
        rs::ParseRichText("<b>x<i>y</b>z</i><size=40>big<size=150%>mid</size>big</size>", kBase);
    // The bold tag closes while the italic opened inside it is still open, leaving "z" italic
    // only. For sizes, 150% inside 40 gives 30 and not 60, and closing it goes back to 40.
    std::vector<TextRun> expectedMixed = {
        {"x", With(Color::White(), 20, true)},
        {"y", With(Color::White(), 20, true, true)},
        {"z", With(Color::White(), 20, false, true)},
        {"big", With(Color::White(), 40)},
        {"mid", With(Color::White(), 30)},  // a percentage is of the widget's own size
        {"big", With(Color::White(), 40)}};
    EXPECT_EQ(mixed, expectedMixed);
}

TEST(RichText, anything_that_is_not_a_known_tag_shows_as_text) {
    // These cover unknown names, values that don't parse, values missing or given where none
    // belongs, unbalanced quotes, tags without an end and closing tags with nothing open. Each
    // must come back unchanged as a single run in the base style, so a typing mistake stays
    // visible and no text is lost.
    const std::vector<std::string> plain = {
        "<unknown>x",
        "<color=notacolour>x",
        "a < b and c > d",
        "x</b>",
        "<color=red",
        "</color>tail",
        "<size=abc>s",
        "<size=-4>s",
        "<size=>s",
        "<b=1>x",
        "<color>x",
        "<color=\"red>x",
        "<<b>",
        "<>",
        "<COLOUR=red>x",
        "<color=#12345>x",
    };
    for (const std::string& text : plain) {
        std::vector<TextRun> runs = rs::ParseRichText(text, kBase);
        std::vector<TextRun> expected = {{text, kBase}};
        // Only the first '<' is literal here. The bold tag is consumed, and since no text follows
        // it, it leaves no run.
        if (text == "<<b>") {
            expected = {{"<", kBase}};  // the second '<' starts a real tag
        }
        EXPECT_EQ(runs, expected) << text;
    }
}

TEST(RichText, open_tags_last_to_the_end) {
    // Also shows that a value may be quoted, that tag names ignore case and that a newline doesn't
    // split a run.
    std::vector<TextRun> expected = {{"abc\ndef", With(kRed, 20, true)}};
    EXPECT_EQ(rs::ParseRichText("<color=\"red\"><B>abc\ndef", kBase), expected);
}

TEST(RichText, same_style_runs_merge_and_empty_ones_vanish) {
    // Merging compares the resolved styles, not the tags: white equals the base colour, so "a",
    // "b" and "c" join even though tags stood between them.
    std::vector<TextRun> expected = {{"abc", kBase}};
    EXPECT_EQ(rs::ParseRichText("a<color=white>b</color><b></b>c", kBase), expected);
    // Markup without text gives an empty list, not a run with empty text.
    EXPECT_TRUE(rs::ParseRichText("<b></b><i></i>", kBase).empty());
    EXPECT_TRUE(rs::ParseRichText("", kBase).empty());
}

TEST(RichText, multibyte_characters_stay_whole) {
    // In UTF-8 "ö" and "ß" take two bytes and "€" three, so runs must not be cut inside them.
    std::vector<TextRun> expected = {{"größe", With(Color::White(), 20, true)}, {"€ ±", kBase}};
    EXPECT_EQ(rs::ParseRichText("<b>größe</b>€ ±", kBase), expected);
}

TEST(RichText, colour_names_and_hex_values) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Names and hex digits ignore case. In the short forms each digit is doubled, so #f008 means
    // ff, 00, 00 with alpha 88; a fourth pair or digit is the alpha.
    const std::vector<Case> cases = {
        {"yellow", kYellow},
        {"YELLOW", kYellow},
        {"grey", Color::FromBytes(0x80, 0x80, 0x80)},
        {"darkblue", Color::FromBytes(0, 0, 0xa0)},
        {"lightblue", Color::FromBytes(0xad, 0xd8, 0xe6)},
        {"orange", Color::FromBytes(0xff, 0xa5, 0)},
        {"#ff0000", kRed},
        {"#00FF0080", Color::FromBytes(0, 255, 0, 128)},
        {"#f00", kRed},
        {"#f008", Color::FromBytes(255, 0, 0, 0x88)},
        {"#a52A2a", Color::FromBytes(0xa5, 0x2a, 0x2a)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rs::ParseColorName(c.text), c.expected) << c.text;
    }
    // Five or seven digits are refused, as are hex digits without the '#', and a known name must
    // match in full, not just as a prefix.
    for (const char* bad : {"", "#", "#12345", "#gg0000", "#ff00000", "ff0000", "yellowish"}) {
        EXPECT_FALSE(rs::ParseColorName(bad).has_value()) << bad;
    }
    // Checks that the alpha also survives the way through a tag into the run's style.
    std::vector<TextRun> expected = {{"x", With(Color::FromBytes(0x12, 0x34, 0x56, 0x78))}};
    EXPECT_EQ(rs::ParseRichText("<color=#12345678>x", kBase), expected);
}

}  // namespace
