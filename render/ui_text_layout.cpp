/*
 * Turns styled runs of text into glyphs placed on baselines inside a rectangle. The text is
 * decoded and measured into one flat list of characters, broken into lines that are index ranges
 * over that list, and then placed from the top line down. Best fit repeats this whole path at
 * trial sizes before the final layout. Nothing is kept between calls, and the measured characters
 * point into the caller's runs, which must stay unchanged while a layout is made.
 */
#include "render/ui_text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/font_atlas.h"

namespace rs {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The style points into the run it came from, and its address also tells whether two neighbours
// belong to one run. The advance includes the kerning towards the next character.
struct Char {
    uint32_t codepoint;
    const TextStyle* style;
    float size;
    float advance;
};

// Half-open range of indices into the measured characters; begin equals end for an empty line.
struct Line {
    size_t begin, end;
};

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t';
}

std::vector<Char> MeasureChars(const std::vector<TextRun>& runs, const FontLibrary& fonts,
                               float sizeScale) {
    std::vector<Char> chars;
    for (const TextRun& run : runs) {
        float size = run.style.size * sizeScale;
        const FontFace& face = fonts.face(run.style.bold);
        for (uint32_t c : DecodeUtf8(run.text)) {
            float advance = 0;
            if (c == '\t') {
                // A tab is a fixed four spaces wide, wherever it falls in the line; there are no
                // tab stops.
                advance = 4 * face.Advance(' ', size);
            } else if (c != '\n') {
                advance = face.Advance(c, size);
                // Kerning moves this glyph closer to the one before it, so it
                // belongs to that one's advance. Only between neighbours of one
                // style on one line.
                if (!chars.empty() && chars.back().style == &run.style &&
                    chars.back().codepoint != '\n') {
                    chars.back().advance += face.Kerning(chars.back().codepoint, c, size);
                }
            }
            // Line breaks are stored as well, with no advance, because BreakLines looks for them
            // and LineMetrics sizes empty lines by them.
            chars.push_back({c, &run.style, size, advance});
        }
    }
    return chars;
}

// Greedy wrapping. With width 50 and advances of 10, "ab cde" overflows at the e (50 + 10), so the
// line ends at the space, index 2. The next starts at 3 with x recounted to 20 for "cd", and the e
// brings it to 30.
std::vector<Line> BreakLines(const std::vector<Char>& chars, float width, bool wrap) {
    std::vector<Line> lines;
    size_t lineStart = 0;
    float x = 0;
    size_t lastSpace = SIZE_MAX;  // in the current line
    for (size_t i = 0; i < chars.size(); ++i) {
        uint32_t c = chars[i].codepoint;
        if (c == '\n') {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // A line takes at least one character, so a letter wider than the box cannot produce empty
        // lines. Spaces may hang over the edge, and the small margin absorbs rounding in the
        // summed advances.
        if (wrap && i > lineStart && !IsSpace(c) && x + chars[i].advance > width + 1e-3f) {
            if (lastSpace != SIZE_MAX) {
                // The space at the break belongs to neither line.
                lines.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
            } else {
                // One word wider than the box: break it between letters.
                lines.push_back({lineStart, i});
                lineStart = i;
            }
            x = 0;
            for (size_t k = lineStart; k < i; ++k)
                x += chars[k].advance;
            // The break was at the latest space, so what has moved to the new line contains none.
            lastSpace = SIZE_MAX;
        }
        x += chars[i].advance;
        if (IsSpace(c))
            lastSpace = i;
    }
    // Added even when empty: "a" followed by a line break gives {0, 1} and {2, 2}.
    lines.push_back({lineStart, chars.size()});
    return lines;
}

// Trailing spaces are not counted, so centred and right-aligned lines line up by their visible
// end. Leading spaces do count.
float LineWidth(const std::vector<Char>& chars, const Line& line) {
    size_t end = line.end;
    while (end > line.begin && IsSpace(chars[end - 1].codepoint))
        --end;
    float width = 0;
    for (size_t k = line.begin; k < end; ++k)
        width += chars[k].advance;
    return width;
}

// Tallest ascent and line height of a line; an empty line takes the size of
// the character that ended it.
FontMetrics LineMetrics(const std::vector<Char>& chars, const Line& line,
                        const FontLibrary& fonts) {
    FontMetrics metrics{0, 0, 0};
    // Widens an empty line to the one character at its start. The clamp to the list's size
    // prevents reading past the end for an empty last line, whose metrics stay 0.
    size_t from = line.begin, to = std::max(line.end, std::min(line.begin + 1, chars.size()));
    for (size_t k = from; k < to; ++k) {
        FontMetrics m = fonts.face(chars[k].style->bold).Metrics(chars[k].size);
        metrics.ascent = std::max(metrics.ascent, m.ascent);
        // Descent is negative below the baseline, so the deepest one is the minimum.
        metrics.descent = std::min(metrics.descent, m.descent);
        metrics.lineGap = std::max(metrics.lineGap, m.lineGap);
    }
    return metrics;
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t c = byte;
        // The lead byte gives the number of bytes to follow and the top bits. For C3 A9, C3 leaves
        // 3, and 3 << 6 with the low bits 0x29 of A9 makes 0xE9.
        if ((byte & 0xE0) == 0xC0) {
            extra = 1;
            c = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            extra = 2;
            c = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            extra = 3;
            c = byte & 0x07;
        } else if (byte >= 0x80) {
            extra = -1;
        }
        // Checks that the sequence ends inside the text before its bytes are read; -1 marks a byte
        // that cannot start one.
        bool valid = extra >= 0 && i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(kReplacement);
            // Skips just the one byte, so decoding picks up again at the next valid start. E2 82
            // cut off at the end of the text gives two replacements.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

TextLayout LayoutRuns(const std::vector<TextRun>& runs, const Rect& rect,
                      const TextLayoutSettings& settings, const FontLibrary& fonts,
                      float sizeScale) {
    TextLayout layout;
    std::vector<Char> chars = MeasureChars(runs, fonts, sizeScale);
    if (chars.empty())
        return layout;
    std::vector<Line> lines = BreakLines(chars, rect.width, settings.wrap);

    struct Placed {
        Line line;
        float width, ascent, height;
    };
    std::vector<Placed> kept;
    for (const Line& line : lines) {
        FontMetrics m = LineMetrics(chars, line, fonts);
        float height = m.lineHeight() * settings.lineSpacing;
        // Half a unit of overflow is forgiven. The first line that does not fit drops out with
        // those after it, so even the first line can be lost in a very low box.
        if (settings.truncate && layout.height + height > rect.height + 0.5f) {
            layout.truncated = true;
            break;
        }
        float width = LineWidth(chars, line);
        kept.push_back({line, width, m.ascent, height});
        layout.height += height;
        layout.width = std::max(layout.width, width);
    }

    float h = HorizontalFraction(settings.alignment);
    float v = VerticalFraction(settings.alignment);
    // Top edge of the block of lines. In a box from 0 to 100 with 40 of text, v = 1 gives 100, v =
    // 0 gives 40, and v = 0.5 gives 70, so the text spans 70 down to 30.
    float cursor = rect.y + rect.height - (rect.height - layout.height) * (1 - v);
    for (const Placed& p : kept) {
        float baseline = cursor - p.ascent;
        // An unwrapped line wider than the box makes the slack negative and spills by the same
        // fraction: 120 in a box of 100 at h = 0.5 starts 10 to the left.
        float x = rect.x + (rect.width - p.width) * h;
        for (size_t k = p.line.begin; k < p.line.end; ++k) {
            const Char& c = chars[k];
            if (!IsSpace(c.codepoint)) {
                layout.glyphs.push_back({c.codepoint,
                                         {x, baseline},
                                         c.size,
                                         c.style->bold,
                                         c.style->italic,
                                         c.style->color});
            }
            // Spaces yield no glyph but still move the pen.
            x += c.advance;
        }
        cursor -= p.height;
    }
    return layout;
}

TextLayout LayoutText(const Text& text, const Rect& rect, const FontLibrary& fonts) {
    TextLayoutSettings settings{text.alignment, text.horizontalOverflow == HorizontalWrapMode::Wrap,
                                text.verticalOverflow == VerticalWrapMode::Truncate,
                                text.lineSpacing};
    const std::vector<TextRun>& runs = text.runs();
    // The font size is the divisor for the trial scales below, so zero or less skips best fit.
    if (!text.resizeTextForBestFit || text.fontSize <= 0)
        return LayoutRuns(runs, rect, settings, fonts);

    TextLayoutSettings trial = settings;
    // A truncated trial would drop its extra lines and then report a height that fits.
    trial.truncate = false;
    auto fits = [&](int size) {
        TextLayout attempt =
            LayoutRuns(runs, rect, trial, fonts, static_cast<float>(size) / text.fontSize);
        return attempt.height <= rect.height + 0.5f &&
               (trial.wrap || attempt.width <= rect.width + 0.5f);
    };
    int low = static_cast<int>(std::ceil(text.resizeTextMinSize));
    int high = static_cast<int>(std::floor(text.resizeTextMaxSize));
    // Used when no size fits: the minimum, but at least 1.
    int best = std::max(low, 1);
    // Binary search for the largest size that fits, taking it that smaller ones fit too. From 10
    // to 40 with 27 the largest, it tries 25, 33, 29, 27 and 28, and keeps 27.
    while (low <= high) {
        int mid = low + (high - low) / 2;
        if (fits(mid)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    // Back to the caller's settings, so text too tall even at the chosen size can still be
    // truncated.
    return LayoutRuns(runs, rect, settings, fonts, static_cast<float>(best) / text.fontSize);
}

}  // namespace rs
