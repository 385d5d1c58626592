/*
 * Keeps a group's opacity in range and decides whether a widget may respond by walking from its
 * object up to the root.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

namespace rs {

void CanvasGroup::setAlpha(float alpha) {
    alpha_ = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0f, 1.0f);
}

bool GroupsAllowInteraction(const Transform& object) {
    for (const Transform* t = &object; t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            const CanvasGroup* group = detail::ComponentAs<CanvasGroup>(component.get());
            // A disabled group is skipped, whatever its flag says.
            if (group && group->enabled() && !group->interactable)
                return false;
        }
    }
    return true;
}

}  // namespace rs
