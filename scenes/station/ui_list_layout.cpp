/*
 * Places children by a running position, recomputed from the start on each call.
 */
#include "scenes/station/ui_list_layout.h"

#include "platform/ui/rect_transform.h"

namespace rs::station {

void UiListLayout::Arrange() {
    Vec2 at = first;
    for (Transform* child : transform().children()) {
        GameObject& entry = child->gameObject();
        auto* rect = entry.GetComponent<RectTransform>();
        if (!rect || entry.destroyPending() || !entry.activeSelf())
            continue;
        rect->setAnchoredPosition(at);
        // Advances only past placed entries: with the defaults, a hidden second of three leaves y
        // at 0 and -30.
        at += step;
    }
}

}  // namespace rs::station
