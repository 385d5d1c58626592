#pragma once
// Turns a canvas into one vertex list and a few batches (runs of triangles
// that share a texture), so a canvas costs one buffer upload and a handful of
// draw calls. No GL here: the renderer uploads what this builds.

#include <cstdint>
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
    Vec2 uv;        // texture coordinates, rows from the top
    uint8_t rgba[4];
};

struct UiBatch {
    enum class Kind { Plain, Picture, Glyphs };
    Kind kind = Kind::Plain;
    TexturePtr picture;           // Kind::Picture
    GlyphAtlas* atlas = nullptr;  // Kind::Glyphs
    int firstVertex = 0;
    int vertexCount = 0;
};

// One canvas's triangles. Glyph coordinates are in atlas pixels: an atlas grows
// taller as other texts bake into it, without moving a glyph, so vertices kept
// from an earlier frame stay right and the renderer divides by the atlas's size
// as it draws.
struct UiCanvasMesh {
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
};

class UiMeshBuilder {
  public:
    explicit UiMeshBuilder(FontLibrary& fonts) : fonts_(fonts) {}

    // `pixelsPerUnit`: target pixels per root unit, so text is baked at the
    // size it shows (for a screen-space canvas, framebuffer / screen pixels).
    void Build(const UiCanvasView& view, float pixelsPerUnit, UiCanvasMesh& out);

  private:
    void AddImage(const Image& image, const UiItem& item);
    void AddText(const Text& text, const UiItem& item, float pixelsPerUnit);
    // Appends a triangle to a batch of this kind and texture, opening one if needed.
    void Triangle(UiBatch::Kind kind, const TexturePtr& picture, GlyphAtlas* atlas,
                  const UiVertex& a, const UiVertex& b, const UiVertex& c);

    FontLibrary& fonts_;
    UiCanvasMesh* mesh_ = nullptr;
};

}  // namespace rs
