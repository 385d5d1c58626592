/*
 * Cuts tagged text into runs of a single style. ParseRichText scans for complete tags and hands
 * the inside of each to a StyleStack, which either changes its state or refuses the tag, leaving
 * it in the text. Each accepted tag ends the stretch of plain text before it, which AppendRun
 * stores under the style that held until then. StripRichText goes through the same parser, so what
 * it removes matches what the widget hides.
 */
#include "platform/ui/rich_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace rs {

namespace {

struct NamedColor {
    std::string_view name;
    int r, g, b;
};

// Keep the length equal to the number of rows: a spare row would have an empty name and match an
// empty colour value. Names are compared without case.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00, 0xff, 0xff},      {"black", 0x00, 0x00, 0x00},  {"blue", 0x00, 0x00, 0xff},
    {"brown", 0xa5, 0x2a, 0x2a},     {"cyan", 0x00, 0xff, 0xff},   {"darkblue", 0x00, 0x00, 0xa0},
    {"fuchsia", 0xff, 0x00, 0xff},   {"green", 0x00, 0x80, 0x00},  {"grey", 0x80, 0x80, 0x80},
    {"lightblue", 0xad, 0xd8, 0xe6}, {"lime", 0x00, 0xff, 0x00},   {"magenta", 0xff, 0x00, 0xff},
    {"maroon", 0x80, 0x00, 0x00},    {"navy", 0x00, 0x00, 0x80},   {"olive", 0x80, 0x80, 0x00},
    {"orange", 0xff, 0xa5, 0x00},    {"purple", 0x80, 0x00, 0x80}, {"red", 0xff, 0x00, 0x00},
    {"silver", 0xc0, 0xc0, 0xc0},    {"teal", 0x00, 0x80, 0x80},   {"white", 0xff, 0xff, 0xff},
    {"yellow", 0xff, 0xff, 0x00},
}};

// Changes only A to Z, independent of locale, so the bytes of multi-byte characters pass through
// as they are.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

int HexDigit(char c) {
    c = LowerAscii(c);
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view hex) {
    std::size_t length = hex.size();
    if (length != 3 && length != 4 && length != 6 && length != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255 and stays there when only three or six digits are given.
    std::array<int, 4> channels{0, 0, 0, 255};
    bool shortForm = length <= 4;
    std::size_t perChannel = shortForm ? 1 : 2;
    // Reads one or two digits per channel. "f80" gives 15, 8 and 0, which the short form spreads
    // to 255, 136 and 0; multiplying by 17 repeats the digit. A single bad digit rejects the whole
    // colour.
    for (std::size_t channel = 0; channel * perChannel < length; ++channel) {
        int value = 0;
        for (std::size_t k = 0; k < perChannel; ++k) {
            int digit = HexDigit(hex[channel * perChannel + k]);
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + digit;
        }
        channels[channel] = shortForm ? value * 17 : value;  // #f00 means #ff0000
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

// Removes one matching pair only. The length test keeps a lone quote from counting as both ends;
// mismatched quotes stay in the value, which then fails to parse.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<float> ParseSize(std::string_view value, float baseSize) {
    bool percent = !value.empty() && value.back() == '%';
    // The sign is removed before parsing, so a bare "%" leaves an empty value and is refused
    // below.
    if (percent) {
        value.remove_suffix(1);
    }
    float number = 0;
    auto parsed = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must use up the whole value, so "12px" is refused, as are zero, negative and
    // infinite sizes.
    if (value.empty() || parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() ||
        !std::isfinite(number) || number <= 0) {
        return std::nullopt;
    }
    // Percentages refer to the widget's own size, not to an enclosing size tag: 150% of 20 is 30
    // even inside a tag that set 40.
    return percent ? baseSize * number / 100.0f : number;
}

// What the tags opened so far make of the widget's own style.
class StyleStack {
  public:
    explicit StyleStack(const TextStyle& base) : base_(base) {}

    TextStyle Current() const {
        // Rebuilt from the base each time. The innermost open colour and size win, while bold and
        // italic can only be added: no tag turns off what the widget itself has.
        TextStyle style = base_;
        if (!colors_.empty()) {
            style.color = colors_.back();
        }
        if (!sizes_.empty()) {
            style.size = sizes_.back();
        }
        style.bold = style.bold || bold_ > 0;
        style.italic = style.italic || italic_ > 0;
        return style;
    }

    // Applies the tag written between '<' and '>'; false when it is not one
    // the widget knows, so the caller shows it as text.
    bool Apply(std::string_view tag) {
        if (!tag.empty() && tag.front() == '/') {
            return Close(tag.substr(1));
        }
        // Without an equals sign the name is the whole tag, and only b and i are accepted in that
        // form. Spaces are not trimmed, so "b " is not a tag.
        std::size_t equals = tag.find('=');
        std::string_view name = tag.substr(0, equals);
        if (equals == std::string_view::npos) {
            if (EqualsIgnoreCase(name, "b")) {
                ++bold_;
                return true;
            }
            if (EqualsIgnoreCase(name, "i")) {
                ++italic_;
                return true;
            }
            return false;
        }
        // A value that fails to parse falls through to false with nothing pushed, so a refused tag
        // leaves the style as it was.
        std::string_view value = Unquote(tag.substr(equals + 1));
        if (EqualsIgnoreCase(name, "color")) {
            if (auto color = ParseColorName(value)) {
                colors_.push_back(*color);
                return true;
            }
        } else if (EqualsIgnoreCase(name, "size")) {
            if (auto size = ParseSize(value, base_.size)) {
                sizes_.push_back(*size);
                return true;
            }
        }
        return false;
    }

  private:
    bool Close(std::string_view name) {
        // Each kind of tag is tracked separately, so closing order between kinds is free: after
        // opening b then i, closing b leaves the italic on. Closing a kind that is not open
        // returns false.
        if (EqualsIgnoreCase(name, "color") && !colors_.empty()) {
            colors_.pop_back();
        } else if (EqualsIgnoreCase(name, "size") && !sizes_.empty()) {
            sizes_.pop_back();
        } else if (EqualsIgnoreCase(name, "b") && bold_ > 0) {
            --bold_;
        } else if (EqualsIgnoreCase(name, "i") && italic_ > 0) {
            --italic_;
        } else {
            return false;
        }
        return true;
    }

    TextStyle base_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    // Counts rather than flags, so two nested b tags need two closings before the bold ends.
    int bold_ = 0;
    int italic_ = 0;
};

void AppendRun(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) {
        return;
    }
    // Joining equal neighbours keeps tags without effect from splitting text: a b tag opened and
    // closed with nothing inside leaves one run, not two.
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), style});
    }
}

}  // namespace

std::optional<Color> ParseColorName(std::string_view nameOrHex) {
    if (!nameOrHex.empty() && nameOrHex.front() == '#') {
        return ParseHexColor(nameOrHex.substr(1));
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(nameOrHex, named.name)) {
            return Color::FromBytes(named.r, named.g, named.b);
        }
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    StyleStack styles(base);
    // The style of the text from plainStart on, kept apart from `styles` because Apply changes
    // that before the text is stored.
    TextStyle current = styles.Current();
    // Tags are ASCII and UTF-8 never uses '<' or '>' inside a multi-byte
    // character, so cutting at these bytes keeps every character whole.
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        // Stops at whichever bracket comes first. In "1 < 2 <b>x" the search from the first '<'
        // meets another '<', so the first is plain text and the second opens the tag.
        std::size_t close = text.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || text[close] == '<' ||
            !styles.Apply(text.substr(i + 1, close - i - 1))) {
            ++i;  // not a tag: the '<' is shown like any other character
            continue;
        }
        // Store the text before the tag first, under the old style; refreshing `current` earlier
        // would give that text the new tag's style.
        AppendRun(runs, text.substr(plainStart, i - plainStart), current);
        current = styles.Current();
        i = close + 1;
        plainStart = i;
    }
    // Takes what follows the last tag, or the whole text if there was none. When a tag ends the
    // text this is empty and AppendRun drops it.
    AppendRun(runs, text.substr(plainStart), current);
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string visible;
    // The base size of 0 does no harm: ParseSize checks the number written, not the result, so
    // percentage tags are accepted and removed as with any other base.
    for (const TextRun& run : ParseRichText(text, TextStyle{})) {
        visible += run.text;
    }
    return visible;
}

}  // namespace rs
