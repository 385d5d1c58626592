/*
 * Each frame Update hides the band, leaves it as it is or gives it new corners, and the search
 * memo decides between the last two. Hiding also clears the memo, so the next frame with both ends
 * present searches afresh.
 */
#include "store/StoreGuideLine.h"

#include <vector>

#include "platform/navigation/nav_mesh.h"

namespace rs {

void StoreGuideLine::SetDestination(Transform* marker) {
    destination_ = marker;
    // Without this, a new marker on the old one's spot would not count as a move.
    search_.Forget();
    if (!marker)
        Hide();
}

void StoreGuideLine::Hide() {
    search_.Forget();
    ClearBand();
}

void StoreGuideLine::ClearBand() {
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
    if (!to || !start) {
        Hide();
        return;
    }
    const Vec3 startPoint = start->position();
    const Vec3 endPoint = to->position();
    if (!search_.NeedsSearch(startPoint, endPoint))
        return;
    std::vector<Vec3> corners;
    // A band needs two corners to have any length, so a shorter path counts as no way.
    if (NavMesh::CalculatePath(startPoint, endPoint, corners) && corners.size() >= 2) {
        for (Vec3& corner : corners)
            corner.y += lift;
        band->SetPositions(std::move(corners));
        band->enabled = true;
    } else {
        // No way: nothing is tried again until something moves.
        ClearBand();
    }
}

void StoreGuideLine::OnDisable() {
    Hide();
}

}  // namespace rs
