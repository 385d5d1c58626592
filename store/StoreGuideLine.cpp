/*
 * Works out the path afresh every frame, so the band follows both ends as they move.
 * SetDestination only stores the marker, and Update does the drawing or hides the band when there
 * is no path.
 */
#include "store/StoreGuideLine.h"

#include <vector>

#include "platform/navigation/nav_mesh.h"

namespace rs {

void StoreGuideLine::SetDestination(Transform* marker) {
    destination_ = marker;
    // Hides now instead of waiting for the next Update.
    if (!marker)
        Hide();
}

void StoreGuideLine::Hide() {
    if (LineRenderer* band = line.get()) {
        band->enabled = false;
        band->SetPositions({});
    }
}

void StoreGuideLine::Update() {
    LineRenderer* band = line.get();
    if (!band)
        return;
    const Transform* to = destination_.get();
    const Transform* start = from.get();
    std::vector<Vec3> corners;
    // A band needs at least two corners.
    if (!to || !start || !NavMesh::CalculatePath(start->position(), to->position(), corners) ||
        corners.size() < 2) {
        Hide();
        return;
    }
    for (Vec3& corner : corners)
        corner.y += lift;
    band->SetPositions(std::move(corners));
    band->enabled = true;
}

void StoreGuideLine::OnDisable() {
    Hide();
}

}  // namespace rs
