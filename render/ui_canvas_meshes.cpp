/*
 * Finds the entry of each view by its canvas's id, rebuilds it when out of date, then drops the
 * entries this call did not stamp.
 */
#include "render/ui_canvas_meshes.h"

#include <iterator>

#include "platform/ui/canvas.h"

namespace rs {

namespace {

uint64_t KeyOf(const Canvas& canvas) {
    ObjectId id = canvas.id();
    // Generation 2, slot 5 gives 0x200000005, so a slot reused under a new generation gets a new
    // key.
    return static_cast<uint64_t>(id.generation) << 32 | id.slot;
}

}  // namespace

const std::vector<const UiCanvasMeshes::Entry*>& UiCanvasMeshes::Update(
    const std::vector<UiCanvasView>& views, float pixelsPerUnit) {
    ++updates_;
    current_.clear();
    for (const UiCanvasView& view : views) {
        Entry& entry = entries_[KeyOf(*view.canvas)];
        entry.lastUpdate = updates_;
        if (entry.build == 0 || entry.digest != view.digest ||
            entry.pixelsPerUnit != pixelsPerUnit) {
            builder_.Build(view, pixelsPerUnit, entry.mesh);
            entry.digest = view.digest;
            entry.pixelsPerUnit = pixelsPerUnit;
            entry.build = ++builds_;
        }
        current_.push_back(&entry);
    }
    // The pointers in current_ stay valid: an unordered_map never moves its elements.
    std::erase_if(entries_, [&](const auto& keyed) { return keyed.second.lastUpdate != updates_; });
    return current_;
}

}  // namespace rs
