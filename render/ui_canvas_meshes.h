#pragma once
// The vertices of the canvases one pass draws, kept from frame to frame. A
// canvas is built again only when its digest (everything its items' vertices
// are made from, taken as the canvas tree is walked) or the pixel density
// changed, so a HUD that shows the same as last frame costs no layout, no
// glyph placing and no upload; a patience gauge easing every frame rebuilds
// its own canvas and no other, and a canvas built again lays out only the
// texts whose own digest changed. No GL here: the renderer keeps a buffer per
// entry and uploads it when the entry's build number moved.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ui/ui_draw_list.h"
#include "render/ui_mesh.h"

namespace rs {

class FontLibrary;

class UiCanvasMeshes {
  public:
    struct Entry {
        UiCanvasMesh mesh;
        uint64_t digest = 0;
        float pixelsPerUnit = 0;
        // New with every build, and never the same for two entries, so a buffer kept for an
        // entry knows whether it holds these vertices.
        uint64_t build = 0;
        uint64_t lastUpdate = 0;
    };

    explicit UiCanvasMeshes(FontLibrary& fonts) : builder_(fonts) {}

    // The entries of `views`, in their order, each up to date. A canvas that is not among the
    // views is forgotten (a car's gauge gone with its car). The entries live until the next
    // Update.
    const std::vector<const Entry*>& Update(const std::vector<UiCanvasView>& views,
                                            float pixelsPerUnit);

    // Canvases built so far, by every Update, and texts laid out for them.
    uint64_t builds() const { return builds_; }
    uint64_t textLayouts() const { return builder_.textLayouts(); }

  private:
    UiMeshBuilder builder_;
    std::unordered_map<uint64_t, Entry> entries_;  // by the canvas's object id
    std::vector<const Entry*> current_;
    uint64_t builds_ = 0;
    uint64_t updates_ = 0;
};

}  // namespace rs
