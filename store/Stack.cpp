/*
 * Lays out the listed colliders under a parent, in rows along z that wrap towards x. Each position
 * builds on the previous object's, so list order decides the layout; empty entries are skipped.
 */
#include "store/Stack.h"

namespace rs {

void Stack::Awake() {
    box = GetComponent<BoxCollider>();
}

void Stack::Update() {
    if (updateOnUpdate)
        UpdateDisplay();
}

void Stack::UpdateDisplay() {
    Transform* parent = pointsContainner.get();
    if (!parent)
        return;
    const BoxCollider* bounds = box.get();
    const BoxCollider* previous = nullptr;
    Vec3 p{0, 0, 0};
    Vec3 previousExtents{0, 0, 0};
    for (const Ref<BoxCollider>& entry : objects) {
        BoxCollider* object = entry.get();
        if (!object)
            continue;
        Transform& placed = object->transform();
        placed.SetParent(parent, true);
        const Vec3 e = object->bounds().extents;
        Vec3 local{0, e.y, 0};
        if (previous) {
            // Extents are half sizes: two half depths of 0.5 and an offset of 0.1 put the second
            // centre 1.1 further along z than the first.
            local = {p.x, e.y, p.z + previousExtents.z + e.z + offset.z};
            if (bounds) {
                const Bounds area = bounds->bounds();
                const float farEdge = area.center.z + area.extents.z;
                // A centre past the box's far edge starts a new row at z 0; without a box the row
                // never wraps.
                if (parent->position().z + local.z > farEdge)
                    local = {p.x + previousExtents.x + e.x + offset.x, local.y, 0};
            }
        }
        placed.setLocalPosition(local);
        p = local;
        previousExtents = e;
        previous = object;
    }
}

}  // namespace rs
