/*
 * Finds and reads font files, rasterizes glyphs and packs them into growing greyscale atlases.
 * FontLibrary rounds a size to a bucket and makes that atlas on first request; the atlas has its
 * FontFace rasterize an unseen glyph, reserves room for it and copies the coverage in. Glyph
 * indices and baked glyphs are both cached, including glyphs that are empty or did not fit. An
 * atlas holds only a reference to its face, so the face must outlive it.
 */
#include "render/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace rs {

namespace {

constexpr int kAtlasWidth = 512;
constexpr int kMaxAtlasHeight = 4096;
// Empty pixels around each glyph so linear filtering never picks up a neighbour.
constexpr int kGlyphPadding = 2;

}  // namespace

std::vector<std::filesystem::path> DefaultFontFolders() {
    return {"data/fonts", "/usr/share/fonts/truetype/dejavu"};
}

std::filesystem::path FindFontFile(std::string_view fileName,
                                   const std::vector<std::filesystem::path>& folders) {
    std::string tried;
    for (const std::filesystem::path& folder : folders) {
        std::filesystem::path candidate = folder / fileName;
        // The error_code overload reports a folder that cannot be examined as false instead of
        // throwing, so the search goes on to the next one.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
        tried += "\n  " + candidate.string();
    }
    throw std::runtime_error("font " + std::string(fileName) +
                             " not found; looked for it at:" + tried +
                             "\ninstall the fonts-dejavu-core package or copy the file into "
                             "data/fonts");
}

struct FontFace::Info {
    stbtt_fontinfo font;
};

FontFace::FontFace(const std::filesystem::path& file)
    : file_(file), info_(std::make_unique<Info>()) {
    // Opened at the end so that tellg gives the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("cannot read the font file " + file.string());
    // Read at its size in one go: grown as it is read, the buffer would keep
    // a third more room than the font needs for as long as the game runs.
    const std::streamoff size = in.tellg();
    in.seekg(0);
    data_.resize(size > 0 ? static_cast<size_t>(size) : 0);
    if (!in.read(reinterpret_cast<char*>(data_.data()), static_cast<std::streamsize>(data_.size())))
        throw std::runtime_error("cannot read the font file " + file.string());
    // An empty file takes the same error path as a file of another format. Otherwise index 0 picks
    // the first font, which matters for collections holding several. stb_truetype keeps a pointer
    // into data_ rather than a copy, so data_ must not change after this.
    int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info_->font, data_.data(), offset)) {
        throw std::runtime_error("the file " + file.string() + " is not a TrueType font");
    }
}

FontFace::~FontFace() = default;

int FontFace::GlyphIndex(uint32_t codepoint) const {
    auto found = glyphIndex_.find(codepoint);
    if (found != glyphIndex_.end())
        return found->second;
    // A codepoint the font lacks gives index 0, its missing-glyph shape, and that answer is cached
    // too.
    int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
    glyphIndex_.emplace(codepoint, index);
    return index;
}

float FontFace::ScaleFor(float size) const {
    // Maps the em square to `size`, not the distance from ascent to descent, so text measured and
    // text baked at one size agree.
    return stbtt_ScaleForMappingEmToPixels(&info_->font, size);
}

FontMetrics FontFace::Metrics(float size) const {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &lineGap);
    float scale = ScaleFor(size);
    return {ascent * scale, descent * scale, lineGap * scale};
}

float FontFace::Advance(uint32_t codepoint, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, GlyphIndex(codepoint), &advance, &bearing);
    return advance * ScaleFor(size);
}

float FontFace::Kerning(uint32_t left, uint32_t right, float size) const {
    return stbtt_GetGlyphKernAdvance(&info_->font, GlyphIndex(left), GlyphIndex(right)) *
           ScaleFor(size);
}

FontFace::Bitmap FontFace::Rasterize(uint32_t codepoint, int pixelSize) const {
    Bitmap bitmap;
    int glyph = GlyphIndex(codepoint);
    float scale = ScaleFor(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_->font, glyph, scale, scale, &x0, &y0, &x1, &y1);
    bitmap.width = std::max(0, x1 - x0);
    bitmap.height = std::max(0, y1 - y0);
    bitmap.left = static_cast<float>(x0);
    // The box's y grows downwards from the baseline, so a top edge at y0 = -12 becomes top = 12.
    bitmap.top = static_cast<float>(-y0);
    if (bitmap.width == 0 || bitmap.height == 0)
        return bitmap;
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    stbtt_MakeGlyphBitmap(&info_->font, bitmap.coverage.data(), bitmap.width, bitmap.height,
                          bitmap.width, scale, scale, glyph);
    return bitmap;
}

// Starts at four glyph heights within 64 to 512 rows: size 10 gives 64, size 20 gives 80, size 192
// gives 512.
GlyphAtlas::GlyphAtlas(const FontFace& face, int pixelSize)
    : face_(face),
      pixelSize_(pixelSize),
      width_(kAtlasWidth),
      height_(std::clamp(pixelSize * 4, 64, kAtlasWidth)),
      pixels_(static_cast<size_t>(width_) * height_, 0) {}

// Places glyphs left to right on shelves as high as their tallest cell, and opens a new shelf
// below when a row is full. The first glyph of 10 x 12 pixels takes a 12 x 14 cell and lands at
// (1, 1); the next cell starts at x = 12.
bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w + kGlyphPadding > width_)
        return false;
    if (shelfX_ + w + kGlyphPadding > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kGlyphPadding > height_) {
        // Taller, same width: glyphs already placed keep their pixel position.
        if (height_ * 2 > kMaxAtlasHeight)
            return false;
        height_ *= 2;
        pixels_.resize(static_cast<size_t>(width_) * height_, 0);
    }
    x = shelfX_ + kGlyphPadding / 2;
    y = shelfY_ + kGlyphPadding / 2;
    shelfX_ += w + kGlyphPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kGlyphPadding);
    return true;
}

const AtlasGlyph& GlyphAtlas::Glyph(uint32_t codepoint) {
    auto found = glyphs_.find(codepoint);
    if (found != glyphs_.end())
        return found->second;
    FontFace::Bitmap bitmap = face_.Rasterize(codepoint, pixelSize_);
    AtlasGlyph glyph;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    // Without room the glyph keeps zero width and height and is still cached, so it is not tried
    // again. Reserve may resize pixels_, so iterators into it are taken only afterwards.
    if (bitmap.width > 0 && Reserve(bitmap.width, bitmap.height, glyph.x, glyph.y)) {
        glyph.width = bitmap.width;
        glyph.height = bitmap.height;
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(bitmap.coverage.begin() + static_cast<ptrdiff_t>(row) * bitmap.width,
                        bitmap.width,
                        pixels_.begin() + static_cast<ptrdiff_t>(glyph.y + row) * width_ + glyph.x);
        }
        ++version_;
    }
    // References into an unordered_map survive rehashing, so the one returned stays valid while
    // later glyphs are added.
    return glyphs_.emplace(codepoint, glyph).first->second;
}

FontLibrary::FontLibrary(const std::vector<std::filesystem::path>& folders)
    : regular_(std::make_unique<FontFace>(FindFontFile("DejaVuSans.ttf", folders))),
      bold_(std::make_unique<FontFace>(FindFontFile("DejaVuSans-Bold.ttf", folders))) {}

// Steps widen with size: whole pixels up to 20, then multiples of 4, 16 and 32. So 20.3 becomes 21
// and then 24, 50 becomes 64, 130 becomes 160, and 300 is capped at 192.
int FontLibrary::BucketFor(float pixelSize) {
    int size = static_cast<int>(std::ceil(std::max(pixelSize, 4.0f)));
    auto roundUp = [](int value, int step) { return (value + step - 1) / step * step; };
    if (size <= 20)
        return size;
    if (size <= 48)
        return roundUp(size, 4);
    if (size <= 128)
        return roundUp(size, 16);
    return std::min(roundUp(size, 32), 192);
}

GlyphAtlas& FontLibrary::Atlas(bool bold, float pixelSize) {
    int bucket = BucketFor(pixelSize);
    // The first lookup inserts a null pointer under this face and bucket, which the next lines
    // fill in.
    std::unique_ptr<GlyphAtlas>& atlas = atlases_[{bold, bucket}];
    if (!atlas)
        atlas = std::make_unique<GlyphAtlas>(face(bold), bucket);
    return *atlas;
}

}  // namespace rs
