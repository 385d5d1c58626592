/*
 * Walks a canvas's items in order and writes their triangles into one vertex list, cut into
 * batches where the texture has to change. Images are triangulated afresh on every build; a text's
 * quads come from the previous build when its digest and pixel density still match, and are laid
 * out again otherwise. Both kinds end in Append, which writes through mesh_ and so works only
 * while Build runs.
 */
#include "render/ui_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/image.h"
#include "platform/ui/image_fill.h"
#include "platform/ui/text.h"
#include "render/font_atlas.h"
#include "render/ui_text_layout.h"

namespace rs {

namespace {

// How far an italic glyph leans: x moves this much per unit of height.
constexpr float kItalicShear = 0.2f;

uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

UiVertex Vertex(Vec2 position, Vec2 uv, const Color& color) {
    return {position, uv, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}};
}

// The group's alpha scales alpha alone; the colour stays unpremultiplied, as the renderer's
// blending expects.
Color Multiply(const Color& a, const Color& tint, float alpha) {
    return {a.r * tint.r, a.g * tint.g, a.b * tint.b, a.a * tint.a * alpha};
}

}  // namespace

void UiMeshBuilder::Build(const UiCanvasView& view, float pixelsPerUnit, UiCanvasMesh& out) {
    std::unordered_map<const Text*, KeptText> previous;
    // The old texts move aside and those drawn again go back in, so a text that left the canvas is
    // dropped with `previous`.
    previous.swap(out.texts);
    out.vertices.clear();
    out.batches.clear();
    mesh_ = &out;
    for (const UiItem& item : view.items) {
        // A text skipped here also loses its kept layout and is laid out anew once its group shows
        // again.
        if (item.groupAlpha <= 0)
            continue;
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            AddImage(*image, item);
            continue;
        }
        const auto* text = dynamic_cast<const Text*>(item.graphic);
        if (!text)
            continue;
        KeptText kept;
        auto found = previous.find(text);
        if (found != previous.end() && found->second.digest == item.digest &&
            found->second.pixelsPerUnit == pixelsPerUnit) {
            kept = std::move(found->second);
            // Its runs have been moved out; left in the map, the entry would match a second item
            // of the same text and draw nothing.
            previous.erase(found);
        } else {
            kept = LayOut(*text, item, pixelsPerUnit);
        }
        for (const KeptText::Run& run : kept.runs)
            Append(UiBatch::Kind::Glyphs, nullptr, run.atlas, run.vertices);
        out.texts.insert_or_assign(text, std::move(kept));
    }
    mesh_ = nullptr;
}

void UiMeshBuilder::Append(UiBatch::Kind kind, const TexturePtr& picture, GlyphAtlas* atlas,
                           const std::vector<UiVertex>& triangles) {
    std::vector<UiBatch>& batches = mesh_->batches;
    std::vector<UiVertex>& vertices = mesh_->vertices;
    UiBatch* open = batches.empty() ? nullptr : &batches.back();
    if (open && open->kind == UiBatch::Kind::Plain && kind != UiBatch::Kind::Plain) {
        // Plain rectangles draw the same with any texture: the run takes this one.
        open->kind = kind;
        open->picture = picture;
        open->atlas = atlas;
    }
    // A plain run fits any open batch, so plain, glyphs, plain with one atlas ends as a single
    // Glyphs batch.
    bool joins = open && (kind == UiBatch::Kind::Plain ||
                          (open->kind == kind && open->picture == picture && open->atlas == atlas));
    // firstVertex is the vertex count before the insert below, so the batches lie end to end.
    if (!joins)
        batches.push_back({kind, picture, atlas, static_cast<int>(vertices.size()), 0});
    vertices.insert(vertices.end(), triangles.begin(), triangles.end());
    batches.back().vertexCount += static_cast<int>(triangles.size());
}

void UiMeshBuilder::AddImage(const Image& image, const UiItem& item) {
    Color color = Multiply(image.color, image.stateTint(), item.groupAlpha);
    if (color.a <= 0)
        return;
    std::vector<ImageVertex> shape = ImageTriangles(image, item.layout.rect);
    std::vector<UiVertex> triangles;
    triangles.reserve(shape.size());
    for (const ImageVertex& v : shape) {
        // Pictures are stored top row first; the fill's coordinates have y up.
        Vec2 uv = image.sprite ? Vec2(v.uv.x, 1 - v.uv.y) : kPlainUv;
        triangles.push_back(Vertex(item.layout.toRoot.Apply(v.position), uv, color));
    }
    // An empty list passed on to Append could still open a batch and split a run for nothing.
    if (triangles.empty())
        return;
    Append(image.sprite ? UiBatch::Kind::Picture : UiBatch::Kind::Plain, image.sprite, nullptr,
           triangles);
}

KeptText UiMeshBuilder::LayOut(const Text& text, const UiItem& item, float pixelsPerUnit) {
    ++textLayouts_;
    KeptText kept{item.digest, pixelsPerUnit, {}};
    TextLayout layout = LayoutText(text, item.layout.rect, fonts_);
    const Affine2& toRoot = item.layout.toRoot;
    // The determinant is the scale of areas, so its root is the scale of lengths: a canvas scaled
    // 2 by 2 has determinant 4, and at 1.5 pixels per unit this gives 3. The abs keeps a mirrored
    // canvas from yielding NaN.
    float unitsToPixels = std::sqrt(std::abs(toRoot.Determinant())) * pixelsPerUnit;
    Color tint = text.stateTint();
    for (const PlacedGlyph& placed : layout.glyphs) {
        GlyphAtlas& atlas = fonts_.Atlas(placed.bold, placed.size * unitsToPixels);
        const AtlasGlyph& glyph = atlas.Glyph(placed.codepoint);
        if (glyph.width == 0)
            continue;
        // Glyph measures are in atlas pixels, so the atlas's own size, not the one asked for,
        // brings them back to layout units.
        float scale = placed.size / static_cast<float>(atlas.pixelSize());
        float left = placed.pen.x + glyph.left * scale;
        float top = placed.pen.y + glyph.top * scale;
        float right = left + glyph.width * scale;
        float bottom = top - glyph.height * scale;
        float lean = placed.italic ? kItalicShear : 0;
        // The lean is measured from the baseline: a corner 10 units above the pen moves right by
        // 2, one below it moves left.
        auto corner = [&](float x, float y) {
            return toRoot.Apply({x + (y - placed.pen.y) * lean, y});
        };
        // A run's colour is the widget's or its tag's; the state tint and groups apply on top.
        Color glyphColor = Multiply(placed.color, tint, item.groupAlpha);
        // Atlas rows count from the top, so the top corners take v0.
        float u0 = static_cast<float>(glyph.x), u1 = static_cast<float>(glyph.x + glyph.width);
        float v0 = static_cast<float>(glyph.y), v1 = static_cast<float>(glyph.y + glyph.height);
        UiVertex bl = Vertex(corner(left, bottom), {u0, v1}, glyphColor);
        UiVertex tl = Vertex(corner(left, top), {u0, v0}, glyphColor);
        UiVertex tr = Vertex(corner(right, top), {u1, v0}, glyphColor);
        UiVertex br = Vertex(corner(right, bottom), {u1, v1}, glyphColor);
        // Comparing with the last run alone keeps the glyphs in order: atlases A, B, A make three
        // runs.
        if (kept.runs.empty() || kept.runs.back().atlas != &atlas)
            kept.runs.push_back({&atlas, {}});
        kept.runs.back().vertices.insert(kept.runs.back().vertices.end(), {bl, tl, tr, bl, tr, br});
    }
    return kept;
}

}  // namespace rs
