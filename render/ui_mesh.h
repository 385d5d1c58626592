#pragma once
// Turns a canvas into one vertex list and a few batches (runs of triangles
// that share a texture), so a canvas costs one buffer upload and a handful of
// draw calls. No GL here: the renderer uploads what this builds.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/texture.h"
#include "platform/ui/ui_draw_list.h"

namespace rs {

class FontLibrary;
class GlyphAtlas;
class Image;
class Text;

struct UiVertex {
    Vec2 position;  // root canvas space
    Vec2 uv;        // texture coordinates, rows from the top; kPlainUv for a plain colour
    uint8_t rgba[4];
};

// Where a plain rectangle's corners sample: the shader draws any negative coordinate white,
// whatever texture is bound, so plain rectangles join the batch of the text or picture
// beside them instead of breaking it in two (a draw call costs a software GL more than the
// pixels of a panel do).
inline constexpr Vec2 kPlainUv{-1, -1};

// A run of triangles that share a texture. A Plain batch holds plain rectangles only.
struct UiBatch {
    enum class Kind { Plain, Picture, Glyphs };
    Kind kind = Kind::Plain;
    TexturePtr picture;           // Kind::Picture
    GlyphAtlas* atlas = nullptr;  // Kind::Glyphs
    int firstVertex = 0;
    int vertexCount = 0;
};

// A text's glyph quads as last laid out, in runs that share an atlas, with the
// digest of the item they were made for.
struct KeptText {
    struct Run {
        GlyphAtlas* atlas;
        std::vector<UiVertex> vertices;
    };
    uint64_t digest = 0;
    float pixelsPerUnit = 0;
    std::vector<Run> runs;
};

// One canvas's triangles. Glyph coordinates are in atlas pixels: an atlas grows
// taller as other texts bake into it, without moving a glyph, so vertices kept
// from an earlier frame stay right and the renderer divides by the atlas's size
// as it draws.
struct UiCanvasMesh {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    // Its texts as last laid out: a canvas built again because a gauge on it moved lays out
    // only the texts that changed.
    std::unordered_map<const Text*, KeptText> texts;
};

class UiMeshBuilder {
  public:
    explicit UiMeshBuilder(FontLibrary& fonts) : fonts_(fonts) {}

    // `pixelsPerUnit`: target pixels per root unit, so text is baked at the
    // size it shows (for a screen-space canvas, framebuffer / screen pixels).
    // Reuses the texts `out` kept from its last build where their items' digests are the same.
    void Build(const UiCanvasView& view, float pixelsPerUnit, UiCanvasMesh& out);

    // Texts laid out so far.
    uint64_t textLayouts() const { return textLayouts_; }

  private:
    void AddImage(const Image& image, const UiItem& item);
    KeptText LayOut(const Text& text, const UiItem& item, float pixelsPerUnit);
    // Appends triangles to the open batch where they can share its texture, else to a new one.
    void Append(UiBatch::Kind kind, const TexturePtr& picture, GlyphAtlas* atlas,
                const std::vector<UiVertex>& triangles);

    FontLibrary& fonts_;
    UiCanvasMesh* mesh_ = nullptr;
    uint64_t textLayouts_ = 0;
};

}  // namespace rs
