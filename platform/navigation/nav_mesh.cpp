/*
 * Owns the Detour mesh and the query that answers path, sampling and sliding requests on it. A
 * bake gathers marker geometry, has it made into a tile, builds a new mesh and query aside and
 * swaps them in once both are ready. Positions enter through Locate(), which yields a polygon and
 * a point; FindPath() and MoveAlong() take such a location and refuse one whose meshVersion
 * differs from the current mesh. The NavMesh functions forward to the current engine's system.
 */
#include "platform/navigation/nav_mesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <chrono>
#include <cstring>
#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/navigation/nav_surface.h"

namespace rs {
namespace {

// Search nodes for one path; a station's mesh has a few thousand polygons.
constexpr int kMaxSearchNodes = 4096;
// A path crossing more polygons is cut at this count, and FindPath() then reports it as partial.
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 256;
// How far from the mesh a path's start may be (a player's eye, a capsule's middle).
constexpr Vec3 kStartReach{1.0f, 2.5f, 1.0f};
// A destination inside a shelf or a car still finds the floor beside it.
constexpr Vec3 kDestinationReach{5.0f, 2.5f, 5.0f};
// Polygons a short step can cross before the slide gives up.
constexpr int kMaxSlidePolygons = 16;

struct MeshFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

}  // namespace

// The query keeps a plain pointer to the mesh, so the mesh is declared first: members are
// destroyed in reverse order and the query goes before what it points to.
struct NavigationSystem::Detour {
    std::unique_ptr<dtNavMesh, MeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, MeshFree> query;
    dtQueryFilter filter;
};

NavigationSystem::NavigationSystem() = default;
NavigationSystem::~NavigationSystem() = default;

bool NavigationSystem::hasMesh() const {
    return detour_ != nullptr;
}

// Raises the version so that locations from the dropped mesh stop matching. Without a mesh there
// is nothing to invalidate and the version stays.
void NavigationSystem::Clear() {
    if (!detour_)
        return;
    detour_.reset();
    polygonCount_ = 0;
    ++meshVersion_;
}

void NavigationSystem::SceneLoaded(Scene&) {
    // The mesh of the scene that went away must not guide anyone in the new one.
    Clear();
    // With neither marker present there is quietly no mesh; obstacles without a floor still go to
    // Bake(), which logs the warning.
    bool marked = FindObjectOfType<NavWalkable>() || FindObjectOfType<NavObstacle>();
    if (marked)
        Bake();
}

bool NavigationSystem::Bake() {
    NavGeometry geometry;
    for (const NavWalkable* floor : FindObjectsOfType<NavWalkable>())
        floor->AppendTo(geometry);
    for (const NavObstacle* obstacle : FindObjectsOfType<NavObstacle>())
        obstacle->AppendTo(geometry);
    if (!geometry.hasWalkable()) {
        Log::Warning(
            "navigation: no active NavWalkable floor in the loaded scenes; there is no mesh");
        Clear();
        return false;
    }
    return Bake(geometry);
}

bool NavigationSystem::Bake(const NavGeometry& geometry) {
    auto started = std::chrono::steady_clock::now();
    NavBakeResult baked = BakeNavTile(geometry, settings);
    // Failures from here on return before detour_ is touched, so an earlier mesh, its version and
    // the locations on it stay usable.
    if (!baked.error.empty()) {
        Log::Error("navigation: the bake failed: " + baked.error +
                   (detour_ ? "; the previous mesh stays in use" : ""));
        return false;
    }

    auto detour = std::make_unique<Detour>();
    detour->mesh.reset(dtAllocNavMesh());
    detour->query.reset(dtAllocNavMeshQuery());
    auto size = static_cast<int>(baked.tile.size());
    // The mesh takes over this buffer and frees it with Detour's own allocator, so the tile is
    // copied out of the vector instead of being lent.
    auto* data = static_cast<unsigned char*>(dtAlloc(baked.tile.size(), DT_ALLOC_PERM));
    if (!detour->mesh || !detour->query || !data) {
        dtFree(data);
        Log::Error("navigation: out of memory for the navigation mesh");
        return false;
    }
    std::memcpy(data, baked.tile.data(), baked.tile.size());
    if (dtStatusFailed(detour->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        // Ownership passes on a successful init(), so after a refusal the buffer is still ours to
        // free.
        dtFree(data);
        Log::Error("navigation: the baked tile was refused by the navigation mesh");
        return false;
    }
    if (dtStatusFailed(detour->query->init(detour->mesh.get(), kMaxSearchNodes))) {
        Log::Error("navigation: the path search could not be set up");
        return false;
    }
    detour_ = std::move(detour);
    polygonCount_ = baked.polygonCount;
    // Changing the version with the swap makes agents find their place again, since polygon
    // references from the old mesh mean nothing in the new one.
    ++meshVersion_;
    lastBakeSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Log::Info("navigation: baked " + std::to_string(polygonCount_) + " polygons from " +
              std::to_string(geometry.triangleCount()) + " triangles and " +
              std::to_string(geometry.carves.size()) + " obstacles in " +
              std::to_string(static_cast<int>(lastBakeSeconds_ * 1000)) + " ms");
    return true;
}

NavLocation NavigationSystem::Locate(const Vec3& point, const Vec3& halfExtents) const {
    NavLocation location;
    if (!detour_)
        return location;
    dtPolyRef polygon = 0;
    float nearest[3];
    // Detour reports success with polygon 0 when nothing lies in the box, hence both tests.
    if (dtStatusFailed(detour_->query->findNearestPoly(&point.x, &halfExtents.x, &detour_->filter,
                                                       &polygon, nearest)) ||
        polygon == 0) {
        return location;
    }
    location.polygon = polygon;
    location.point = Vec3(nearest[0], nearest[1], nearest[2]);
    location.meshVersion = meshVersion_;
    return location;
}

bool NavigationSystem::SamplePosition(const Vec3& point, float maxDistance, Vec3& out) const {
    // Written as a negation so that NaN is refused as well as negative distances.
    if (!(maxDistance >= 0))
        return false;
    // The search box reaches farther at its corners than the allowed distance: with maxDistance 2
    // a corner is about 3.46 away, so the true distance is checked afterwards.
    NavLocation found = Locate(point, Vec3(maxDistance));
    if (!found.valid() || glm::distance(point, found.point) > maxDistance)
        return false;
    out = found.point;
    return true;
}

NavPathStatus NavigationSystem::CalculatePath(const Vec3& from, const Vec3& to,
                                              std::vector<Vec3>& corners) const {
    corners.clear();
    return FindPath(Locate(from, kStartReach), to, corners);
}

NavPathStatus NavigationSystem::FindPath(const NavLocation& from, const Vec3& to,
                                         std::vector<Vec3>& corners) const {
    corners.clear();
    if (!detour_ || !from.valid() || from.meshVersion != meshVersion_)
        return NavPathStatus::Invalid;
    NavLocation end = Locate(to, kDestinationReach);
    if (!end.valid())
        return NavPathStatus::Invalid;

    dtNavMeshQuery& query = *detour_->query;
    dtPolyRef polygons[kMaxPathPolygons];
    int polygonCount = 0;
    auto start = static_cast<dtPolyRef>(from.polygon);
    dtStatus status =
        query.findPath(start, static_cast<dtPolyRef>(end.polygon), &from.point.x, &end.point.x,
                       &detour_->filter, polygons, &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0)
        return NavPathStatus::Invalid;

    // Partial when the search says it could not reach the end, or when the polygon list stops
    // short of the end polygon because it was cut.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) ||
                   polygons[polygonCount - 1] != static_cast<dtPolyRef>(end.polygon);
    Vec3 goal = end.point;
    // The end point lies outside the last polygon reached, so the goal is pulled to the nearest
    // point of that polygon; the straight path then ends on floor that can be walked to.
    if (partial) {
        query.closestPointOnPoly(polygons[polygonCount - 1], &end.point.x, &goal.x, nullptr);
    }

    float straight[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(&from.point.x, &goal.x, polygons, polygonCount,
                                              straight, nullptr, nullptr, &cornerCount,
                                              kMaxCorners)) ||
        cornerCount == 0) {
        return NavPathStatus::Invalid;
    }
    corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    }
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

NavLocation NavigationSystem::MoveAlong(const NavLocation& from, const Vec3& to) const {
    if (!detour_ || !from.valid() || from.meshVersion != meshVersion_)
        return {};
    dtNavMeshQuery& query = *detour_->query;
    float result[3];
    dtPolyRef visited[kMaxSlidePolygons];
    int visitedCount = 0;
    if (dtStatusFailed(query.moveAlongSurface(static_cast<dtPolyRef>(from.polygon), &from.point.x,
                                              &to.x, &detour_->filter, result, visited,
                                              &visitedCount, kMaxSlidePolygons)) ||
        visitedCount == 0) {
        // A failed slide leaves the walker where it was instead of losing its place.
        return from;
    }
    NavLocation moved = from;
    moved.polygon = visited[visitedCount - 1];
    moved.point = Vec3(result[0], result[1], result[2]);
    float height = 0;
    // moveAlongSurface() does not put its result on the surface, so the height is read from the
    // polygon where the slide ended; if that fails, the unprojected height stays.
    if (dtStatusSucceed(query.getPolyHeight(visited[visitedCount - 1], result, &height))) {
        moved.point.y = height;
    }
    return moved;
}

namespace NavMesh {

bool Bake() {
    return Engine::Current().System<NavigationSystem>().Bake();
}

bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners,
                   NavPathStatus* status) {
    NavPathStatus found =
        Engine::Current().System<NavigationSystem>().CalculatePath(from, to, corners);
    // A partial path counts as found, so callers that care about the difference must pass
    // `status`.
    if (status)
        *status = found;
    return found != NavPathStatus::Invalid;
}

bool SamplePosition(const Vec3& point, float maxDistance, Vec3& out) {
    return Engine::Current().System<NavigationSystem>().SamplePosition(point, maxDistance, out);
}

}  // namespace NavMesh
}  // namespace rs
