/*
 * Turns the difference between a painted picture and its clean one into text, and back again.
 * Encoding walks the texels once, numbering colours by first use while it grows the runs, and
 * joins the three parts at the end because the colour list is complete only then. Decoding splits
 * the text at its first two semicolons and checks size, colours and runs in that order, since the
 * runs are judged by the texel total and the length of the colour list.
 */
#include "decoration/painted_surface_code.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace rs {
namespace {

// Neither a digit nor a letter, so the run reader can tell it from a count and from a colour.
constexpr char kClean = '.';
// The 26 small and 26 capital letters; SymbolOf and ColourOf must cover the same range.
constexpr int kMostColours = 52;

using Texel = std::array<uint8_t, 4>;

// The index counts texels, not bytes: texel 3 starts at byte 12. Callers keep it below the
// picture's width times height.
Texel TexelAt(const Texture& picture, size_t index) {
    Texel texel;
    std::memcpy(texel.data(), &picture.rgba[index * 4], 4);
    return texel;
}

// Takes 0 to 51: 0 gives 'a', 25 gives 'z', 26 gives 'A' and 51 gives 'Z'. ColourOf is its
// inverse.
char SymbolOf(int colour) {
    return static_cast<char>(colour < 26 ? 'a' + colour : 'A' + colour - 26);
}

// The colour a symbol names, or -1.
int ColourOf(char symbol) {
    if (symbol >= 'a' && symbol <= 'z')
        return symbol - 'a';
    if (symbol >= 'A' && symbol <= 'Z')
        return symbol - 'A' + 26;
    return -1;
}

int HexDigit(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// The encoder starts with an empty clean run, so a picture whose first texel is painted arrives
// here with a count of 0. Writing that run would make a form the decoder refuses.
void AppendRun(std::string& out, size_t count, char symbol) {
    if (count == 0)
        return;
    if (count > 1)
        out += std::to_string(count);
    out += symbol;
}

bool ReadSize(const std::string& part, int& width, int& height) {
    const size_t cross = part.find('x');
    if (cross == std::string::npos || cross == 0 || cross + 1 == part.size())
        return false;
    width = height = 0;
    for (size_t i = 0; i < part.size(); ++i) {
        if (i == cross)
            continue;
        // The limit is tested before the next digit goes in, so a value can reach 1000009 at most
        // and fits its int. A second 'x' also fails here, as it is no digit.
        if (part[i] < '0' || part[i] > '9' || (i < cross ? width : height) > 100000)
            return false;
        int& value = i < cross ? width : height;
        value = value * 10 + (part[i] - '0');
    }
    return width > 0 && height > 0;
}

// An empty part is valid and leaves the list empty, which is what an untouched picture has.
bool ReadColours(const std::string& part, std::vector<Texel>& colours) {
    size_t at = 0;
    while (at < part.size()) {
        if (at + 8 > part.size() || colours.size() == kMostColours)
            return false;
        Texel texel;
        for (int channel = 0; channel < 4; ++channel) {
            const int high = HexDigit(part[at + channel * 2]);
            const int low = HexDigit(part[at + channel * 2 + 1]);
            if (high < 0 || low < 0)
                return false;
            // For "ce" the digits are 12 and 14, giving 12 * 16 + 14 = 206.
            texel[channel] = static_cast<uint8_t>(high * 16 + low);
        }
        colours.push_back(texel);
        at += 8;
        if (at < part.size() && part[at++] != ',')
            return false;
    }
    return true;
}

}  // namespace

std::string EncodePaintedSurface(const Texture& painted, const Texture& clean) {
    const size_t texels = static_cast<size_t>(painted.width) * painted.height;
    std::vector<Texel> colours;
    std::string runs;
    char symbol = kClean;
    size_t count = 0;
    for (size_t i = 0; i < texels; ++i) {
        const Texel texel = TexelAt(painted, i);
        char here = kClean;
        // The bounds test comes first so that a texel beyond the clean picture's end counts as
        // painted and is not looked up there.
        if (i >= static_cast<size_t>(clean.width) * clean.height || texel != TexelAt(clean, i)) {
            int colour = 0;
            while (colour < static_cast<int>(colours.size()) && colours[colour] != texel)
                ++colour;
            // The search ran off the end of the list, so this is a new colour; it takes the next
            // number while the list has room.
            if (colour == static_cast<int>(colours.size()) && colour < kMostColours)
                colours.push_back(texel);
            if (colour < kMostColours)
                here = SymbolOf(colour);
        }
        if (here != symbol) {
            AppendRun(runs, count, symbol);
            symbol = here;
            count = 0;
        }
        ++count;
    }
    // The loop writes a run only when the next one starts, so the last is still pending.
    AppendRun(runs, count, symbol);

    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = std::to_string(painted.width) + "x" + std::to_string(painted.height) + ";";
    for (size_t colour = 0; colour < colours.size(); ++colour) {
        if (colour > 0)
            out += ',';
        for (uint8_t channel : colours[colour]) {
            out += kHex[channel >> 4];
            out += kHex[channel & 15];
        }
    }
    return out + ";" + runs;
}

bool DecodePaintedSurface(const std::string& code, Texture& onto, std::string& problem) {
    const size_t first = code.find(';');
    // A missing first semicolon passes on as npos, so the single test below covers both.
    const size_t second = first == std::string::npos ? first : code.find(';', first + 1);
    if (second == std::string::npos) {
        problem = "it is not in the form SIZE;COLOURS;RUNS";
        return false;
    }
    int width = 0, height = 0;
    if (!ReadSize(code.substr(0, first), width, height)) {
        problem = "its size '" + code.substr(0, first) + "' is not WIDTHxHEIGHT";
        return false;
    }
    if (width != onto.width || height != onto.height) {
        problem = "it was painted on a " + std::to_string(width) + "x" + std::to_string(height) +
                  " picture and the surface is " + std::to_string(onto.width) + "x" +
                  std::to_string(onto.height);
        return false;
    }
    std::vector<Texel> colours;
    if (!ReadColours(code.substr(first + 1, second - first - 1), colours)) {
        problem = "its colours are not up to 52 RRGGBBAA values separated by commas";
        return false;
    }

    // Read whole before anything is painted, so a broken form leaves the surface clean.
    const size_t texels = static_cast<size_t>(width) * height;
    std::vector<std::pair<size_t, int>> runs;  // count, colour (-1 clean)
    size_t covered = 0, count = 0;
    bool counted = false;
    for (size_t at = second + 1; at < code.size(); ++at) {
        const char c = code[at];
        if (c >= '0' && c <= '9') {
            count = count * 10 + static_cast<size_t>(c - '0');
            counted = true;
            // Checked after every digit, so the count cannot grow until it wraps. Leaving the loop
            // with counted still set makes the test after it fail.
            if (count > texels) {
                covered += count;  // a run longer than the picture
                break;
            }
            continue;
        }
        const int colour = c == kClean ? -1 : ColourOf(c);
        if (c != kClean && (colour < 0 || colour >= static_cast<int>(colours.size()))) {
            problem = std::string("its runs hold '") + c + "', which names no colour of the list";
            return false;
        }
        // Tells "a", a run of one, from "0a", which is refused.
        const size_t length = counted ? count : 1;
        if (length == 0) {
            problem = "its runs hold a run of no texels";
            return false;
        }
        runs.emplace_back(length, colour);
        covered += length;
        count = 0;
        counted = false;
        if (covered > texels)
            break;
    }
    // A count still open here had no symbol after it.
    if (counted || covered != texels) {
        problem = "its runs cover " + std::string(covered > texels ? "more" : "fewer") +
                  " texels than the picture's " + std::to_string(texels);
        return false;
    }
    size_t texel = 0;
    // With "3x1;ff0000ff;2.a" the runs are (2, -1) and (1, 0): the first only moves texel on to 2,
    // the second writes bytes 8 to 11.
    for (const auto& [length, colour] : runs) {
        if (colour >= 0) {
            for (size_t i = texel; i < texel + length; ++i)
                std::memcpy(&onto.rgba[i * 4], colours[colour].data(), 4);
        }
        texel += length;
    }
    onto.Touch();
    return true;
}

}  // namespace rs
