#pragma once
// Turns the frame's canvases into one vertex list and a few batches (runs of
// triangles that share a texture and a canvas), so the interface costs one
// buffer upload and a handful of draw calls. No GL here: the renderer uploads
// what this builds.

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
    int canvas = 0;               // index of the canvas in the order they were added
    int firstVertex = 0;
    int vertexCount = 0;
};

class UiMeshBuilder {
  public:
    explicit UiMeshBuilder(FontLibrary& fonts) : fonts_(fonts) {}

    void Clear();
    // `pixelsPerUnit`: target pixels per root unit, so text is baked at the
    // size it shows (for a screen-space canvas, framebuffer / screen pixels).
    void AddCanvas(const UiCanvasView& view, float pixelsPerUnit);
    // Call once after the last canvas: glyph coordinates are kept in atlas
    // pixels while atlases may still grow, and made relative here.
    void Finish();

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }

  private:
    void AddImage(const Image& image, const UiItem& item);
    void AddText(const Text& text, const UiItem& item, float pixelsPerUnit);
    // Appends a triangle to a batch of this kind and texture, opening one if needed.
    void Triangle(UiBatch::Kind kind, const TexturePtr& picture, GlyphAtlas* atlas,
                  const UiVertex& a, const UiVertex& b, const UiVertex& c);

    FontLibrary& fonts_;
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    int canvasCount_ = 0;
};

}  // namespace rs
