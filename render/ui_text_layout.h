#pragma once
// Lays out a text widget's styled runs inside its rectangle: word wrap,
// line spacing, alignment, truncation and best fit, measured from the real
// font metrics. Positions are in the widget's own units with y up.

#include <cstdint>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_geometry.h"

namespace rs {

class FontLibrary;

struct PlacedGlyph {
    uint32_t codepoint;
    Vec2 pen;  // on the baseline
    float size;
    bool bold;
    bool italic;
    Color color;
};

struct TextLayoutSettings {
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = false;
    float lineSpacing = 1;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks left out
    float width = 0;                  // of the widest line
    float height = 0;                 // of the lines kept
    bool truncated = false;           // lines were dropped for want of height
};

// `sizeScale` multiplies every run's size (best fit uses it).
TextLayout LayoutRuns(const std::vector<TextRun>& runs, const Rect& rect,
                      const TextLayoutSettings& settings, const FontLibrary& fonts,
                      float sizeScale = 1);

// A text widget's layout, best fit included.
TextLayout LayoutText(const Text& text, const Rect& rect, const FontLibrary& fonts);

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace rs
