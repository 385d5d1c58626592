#include "store/StoreGuideLine.h"

#include <vector>

#include "platform/engine.h"
#include "platform/navigation/nav_mesh.h"

namespace rs {

void StoreGuideLine::SetDestination(Transform* marker) {
    destination_ = marker;
    searched_ = false;
    if (!marker)
        Hide();
}

void StoreGuideLine::Hide() {
    searched_ = false;
    if (LineRenderer* band = line.get()) {
        band->enabled = false;
        band->SetPositions({});
    }
}

bool StoreGuideLine::NeedsSearch(const Vec3& start, const Vec3& end, uint32_t mesh) const {
    return !searched_ || start != searchedFrom_ || end != searchedTo_ || mesh != searchedMesh_;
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
    const uint32_t mesh = Engine::Current().System<NavigationSystem>().meshVersion();
    if (!NeedsSearch(startPoint, endPoint, mesh))
        return;
    std::vector<Vec3> corners;
    if (NavMesh::CalculatePath(startPoint, endPoint, corners) && corners.size() >= 2) {
        for (Vec3& corner : corners)
            corner.y += lift;
        band->SetPositions(std::move(corners));
        band->enabled = true;
    } else {
        Hide();
    }
    searched_ = true;
    searchedFrom_ = startPoint;
    searchedTo_ = endPoint;
    searchedMesh_ = mesh;
}

void StoreGuideLine::OnDisable() {
    Hide();
}

}  // namespace rs
