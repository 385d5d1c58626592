#pragma once
// The tags a text widget understands inside its text, as the game's texts use
// them: "<color=yellow>TASK : </color>Go To Computer and Order Dust Bin".
//
// Known tags: <color=name|#RGB|#RGBA|#RRGGBB|#RRGGBBAA> (the value may be
// quoted) </color>, <size=N> (pixels) or <size=N%> (of the widget's own size)
// </size>, <b> </b>, <i> </i>. Tags nest; closing one returns to the style
// around it. Anything else that looks like a tag -- an unknown name, a bad
// value, a missing '>', a closing tag with nothing open -- is shown as plain
// text, and a tag left open lasts to the end of the text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"

namespace rs {

struct TextStyle {
    Color color;
    float size = 0;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::string text;
    TextStyle style;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits UTF-8 text into runs of one style each, starting from the widget's
// own style `base`. Neighbouring runs never share a style and none is empty.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// The characters the player sees, tags removed.
std::string StripRichText(std::string_view text);
// A colour name of the rich-text set (any case) or a hex colour.
std::optional<Color> ParseColorName(std::string_view nameOrHex);

}  // namespace rs
