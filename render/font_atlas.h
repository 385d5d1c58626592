#pragma once
// TrueType fonts for the interface: DejaVu Sans, regular and bold, read with
// stb_truetype. Glyphs are baked on demand into one greyscale atlas per face
// and pixel size; sizes are rounded up into buckets so a text that grows
// with a tween does not bake a new atlas every frame, and a glyph is drawn
// scaled down from the nearest bucket above its size.
//
// Text is measured at its exact size from the font's own metrics, so the
// layout does not depend on which bucket draws it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rs {

// The folders searched for font files, in order: the game's data/fonts
// folder, then the system's DejaVu folder (Debian's fonts-dejavu-core).
std::vector<std::filesystem::path> DefaultFontFolders();

// The first folder holding `fileName`; throws std::runtime_error naming
// every path tried when none does.
std::filesystem::path FindFontFile(std::string_view fileName,
                                   const std::vector<std::filesystem::path>& folders);

struct FontMetrics {
    float ascent;   // above the baseline, positive
    float descent;  // below the baseline, negative
    float lineGap;
    float lineHeight() const { return ascent - descent + lineGap; }
};

// Where a glyph is in its atlas and how it sits on the baseline, in atlas pixels.
struct AtlasGlyph {
    int x = 0, y = 0, width = 0, height = 0;  // rows from the top of the atlas
    float left = 0;                           // from the pen to the bitmap's left edge
    float top = 0;                            // from the baseline up to the bitmap's top edge
};

class FontFace {
  public:
    // Throws std::runtime_error naming the file when it cannot be read or is no font.
    explicit FontFace(const std::filesystem::path& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // All for a font whose em is `size` units.
    FontMetrics Metrics(float size) const;
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;

    struct Bitmap {
        int width = 0, height = 0;
        float left = 0, top = 0;  // as in AtlasGlyph
        std::vector<uint8_t> coverage;
    };
    // The glyph's coverage at an em of `pixelSize` pixels.
    Bitmap Rasterize(uint32_t codepoint, int pixelSize) const;

    const std::filesystem::path& file() const { return file_; }

  private:
    struct Info;
    int GlyphIndex(uint32_t codepoint) const;
    float ScaleFor(float size) const;

    std::filesystem::path file_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    mutable std::unordered_map<uint32_t, int> glyphIndex_;
};

class GlyphAtlas {
  public:
    GlyphAtlas(const FontFace& face, int pixelSize);

    // Bakes the glyph on first use. A glyph that no longer fits reads as empty.
    const AtlasGlyph& Glyph(uint32_t codepoint);

    int pixelSize() const { return pixelSize_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // One byte of coverage per pixel, rows from the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Changes whenever pixels change, so the renderer knows to upload again.
    uint64_t version() const { return version_; }

  private:
    bool Reserve(int w, int h, int& x, int& y);

    const FontFace& face_;
    int pixelSize_;
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::unordered_map<uint32_t, AtlasGlyph> glyphs_;
};

class FontLibrary {
  public:
    // Finds and reads DejaVuSans.ttf and DejaVuSans-Bold.ttf; throws
    // std::runtime_error naming every path tried when one is missing.
    explicit FontLibrary(const std::vector<std::filesystem::path>& folders = DefaultFontFolders());

    const FontFace& face(bool bold) const { return bold ? *bold_ : *regular_; }
    // The atlas that draws `pixelSize`-pixel glyphs of a face.
    GlyphAtlas& Atlas(bool bold, float pixelSize);
    // The baked size that draws `pixelSize`: the next bucket up, capped.
    static int BucketFor(float pixelSize);

  private:
    std::unique_ptr<FontFace> regular_;
    std::unique_ptr<FontFace> bold_;
    std::map<std::pair<bool, int>, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace rs
