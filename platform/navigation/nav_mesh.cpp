/*
 * Owns the walkable mesh at run time: bakes it, replaces tiles in it, and answers position, path
 * and movement queries through Detour. A full bake assembles a separate bundle and swaps it in
 * only once every tile has been added, while RebuildAround changes tiles in the live mesh. Both
 * raise the mesh version when they change something, and a NavLocation carries the version it was
 * found under, so FindPath and MoveAlong turn away locations from an earlier mesh. Callers get a
 * location from Locate and then pass it on from step to step. New obstacles wait in a queue that
 * EndFrame bakes in.
 */
#include "platform/navigation/nav_mesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/navigation/nav_surface.h"

namespace rs {

// What a step inside a polygon needs of it: its corners, and its one height if it is level (every
// corner of it and of its detail at the same height, +0 rather than -0). Kept for the polygons
// walkers stand on, by reference and mesh version.
struct NavLevelPolygon {
    dtPolyRef ref = 0;
    uint32_t meshVersion = 0;
    // False also stands for a reference that could not be resolved. The height means something
    // only while this is true; the corners may be filled in either case.
    bool level = false;
    int count = 0;
    float height = 0;
    float verts[DT_VERTS_PER_POLYGON * 3];
};

namespace {

// Search nodes for one path; a station's mesh has a few thousand polygons.
constexpr int kMaxSearchNodes = 4096;
// The search may run out of room here. The path then ends short of the destination's polygon, and
// FindPath reports it as partial.
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 256;
// How far from the mesh a path's start may be (a player's eye, a capsule's middle).
constexpr Vec3 kStartReach{1.0f, 2.5f, 1.0f};
// A destination inside a shelf or a car still finds the floor beside it.
constexpr Vec3 kDestinationReach{5.0f, 2.5f, 5.0f};
// Polygons a short step can cross before the slide gives up.
constexpr int kMaxSlidePolygons = 16;
// A polygon reference has 22 bits for the tile and the polygon in it (the rest
// tells a stale reference from a live one).
constexpr int kTileAndPolygonBits = 22;
// Leaves at least 22 - 14 = 8 bits for polygons, so a tile can hold 256 even on the largest grid.
constexpr int kMaxTileBits = 14;

// The smallest number of bits that can number `count` things: 1 gives 0, 5 gives 3 and 64 gives 6.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

double SecondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Calls `visit` with the index of every tile that something inside `area` can change.
template <class Visit>
void ForEachTileNear(const NavTiling& tiling, float reach, const Bounds& area, Visit&& visit) {
    auto tileOf = [&](float at, float origin) {
        // Floor and not a plain cast: a cast would turn -0.5 into 0 and count something just
        // outside the grid as lying in the first tile.
        return static_cast<int>(std::floor((at - origin) / tiling.tileWidth()));
    };
    // Reach widens the area on both sides before the clamp. With 9.6 m tiles and a reach of 1.05,
    // an area from 9 to 10 m past the origin covers 7.95 to 11.05, so tiles 0 and 1. An area
    // wholly off the grid leaves the first index above the last, and nothing is visited.
    const int x0 = std::max(0, tileOf(area.min().x - reach, tiling.originX));
    const int x1 = std::min(tiling.tilesX - 1, tileOf(area.max().x + reach, tiling.originX));
    const int z0 = std::max(0, tileOf(area.min().z - reach, tiling.originZ));
    const int z1 = std::min(tiling.tilesZ - 1, tileOf(area.max().z + reach, tiling.originZ));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x)
            visit(static_cast<size_t>(z * tiling.tilesX + x));
    }
}

std::string Milliseconds(double seconds) {
    return std::to_string(static_cast<int>(std::lround(seconds * 1000)));
}

// Fills the entry for the reference already stored in it. Level is cleared first, so each early
// return leaves an entry that sends the step to the full slide.
void Survey(const dtNavMesh& mesh, NavLevelPolygon& polygon) {
    polygon.level = false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(polygon.ref, &tile, &poly)) ||
        poly->getType() != DT_POLYTYPE_GROUND)
        return;
    polygon.count = poly->vertCount;
    for (int i = 0; i < polygon.count; ++i)
        std::memcpy(&polygon.verts[i * 3], &tile->verts[poly->verts[i] * 3], sizeof(float) * 3);
    const float y = polygon.verts[1];
    if (y == 0 && std::signbit(y))
        return;  // the search's sums would give +0 there
    // Heights are compared bit by bit, with no tolerance: a nearly level polygon must not pass,
    // because its one height would then differ from what the slide gives.
    auto level = [&](float other) { return std::memcmp(&other, &y, sizeof y) == 0; };
    for (int i = 1; i < polygon.count; ++i) {
        if (!level(polygon.verts[i * 3 + 1]))
            return;
    }
    // Level corners are not enough: the detail mesh can have extra points inside the polygon at
    // other heights. Detour stores only those extra points here, the corners having been checked
    // above.
    const dtPolyDetail& detail = tile->detailMeshes[poly - tile->polys];
    for (unsigned int i = 0; i < detail.vertCount; ++i) {
        if (!level(tile->detailVerts[(detail.vertBase + i) * 3 + 1]))
            return;
    }
    polygon.height = y;
    polygon.level = true;
}

}  // namespace

// The level polygons walkers stand on, a few hundred at most, each in the slot its reference
// falls in.
struct NavigationSystem::LevelPolygons {
    // A power of two, because MoveAlong masks with kSlots - 1. Two polygons that share a slot push
    // each other out, which costs another survey but not a wrong answer.
    static constexpr size_t kSlots = 256;
    NavLevelPolygon slots[kSlots];
};

namespace {

// A step that ends inside the level polygon it starts in: the slide along the surface ends where
// it was aimed (its search stops at the first polygon holding the end), and the surface there
// stands at the polygon's one height, the height every triangle of its detail gives. Walkers
// take most of their steps so, across the middle of a floor.
bool EndsOnLevelPolygon(const dtNavMesh& mesh, NavLevelPolygon& polygon, dtPolyRef ref,
                        uint32_t meshVersion, const Vec3& to, float& height) {
    // The version is part of the key because a rebuild can change the mesh under a remembered
    // reference. A polygon that is not level is remembered as well, so it is not surveyed at each
    // step.
    if (polygon.ref != ref || polygon.meshVersion != meshVersion) {
        polygon.ref = ref;
        polygon.meshVersion = meshVersion;
        Survey(mesh, polygon);
    }
    // The test looks at x and z only, so the height of the target plays no part.
    if (!polygon.level || !dtPointInPolygon(&to.x, polygon.verts, polygon.count))
        return false;
    height = polygon.height;
    return true;
}

// Detour's objects come from its own allocator and must go back through its own free functions.
struct MeshFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

}  // namespace

// Everything that belongs to one baked mesh, so a bake can build a new set beside the old one and
// swap them with a single move.
struct NavigationSystem::Detour {
    std::unique_ptr<dtNavMesh, MeshFree> mesh;
    // Declared after the mesh, so it is destroyed first; it holds a pointer to the mesh.
    std::unique_ptr<dtNavMeshQuery, MeshFree> query;
    dtQueryFilter filter;
    // What the whole mesh was baked with; a tile baked again must match its neighbours.
    NavMeshSettings settings;
    NavTiling tiling;
    // The polygon limit the mesh was set up with. AddTile checks against it, as a tile baked again
    // can come out with more polygons than before.
    int maxPolygonsPerTile = 0;
    std::vector<int> tilePolygons;  // by z × tilesX + x
};

// The constructor and destructor stand below the nested structs because making and destroying
// those needs their full definitions.
NavigationSystem::NavigationSystem() : levelPolygons_(std::make_unique<LevelPolygons>()) {}
NavigationSystem::~NavigationSystem() = default;

bool NavigationSystem::hasMesh() const {
    return detour_ != nullptr;
}

void NavigationSystem::Clear() {
    // Without a mesh no location can be outstanding, so the version stays. Otherwise raising it
    // makes the locations handed out so far stale.
    if (!detour_)
        return;
    detour_.reset();
    polygonCount_ = 0;
    ++meshVersion_;
}

void NavigationSystem::SceneLoaded(Scene&) {
    // The mesh of the scene that went away must not guide anyone in the new one.
    Clear();
    // A scene without markers is simply left without a mesh and gives no warning. One with only
    // obstacles does go on to Bake, which warns that there is no floor.
    bool marked = FindObjectOfType<NavWalkable>() || FindObjectOfType<NavObstacle>();
    if (marked)
        Bake();
}

int NavigationSystem::tileCount() const {
    return detour_ ? detour_->tiling.tileCount() : 0;
}

NavGeometry NavigationSystem::GatherMarkers() {
    NavGeometry geometry;
    for (const NavWalkable* floor : FindObjectsOfType<NavWalkable>())
        floor->AppendTo(geometry);
    for (const NavObstacle* obstacle : FindObjectsOfType<NavObstacle>()) {
        // A disabled obstacle cuts no hole, so its floor opens again the next time the tiles
        // around it are baked.
        if (obstacle->enabled)
            obstacle->AppendTo(geometry);
    }
    return geometry;
}

bool NavigationSystem::Bake() {
    NavGeometry geometry = GatherMarkers();
    // Having no floor at all drops the current mesh, unlike a failed bake of real geometry, which
    // keeps it.
    if (!geometry.hasWalkable()) {
        Log::Warning(
            "navigation: no active NavWalkable floor in the loaded scenes; there is no mesh");
        Clear();
        return false;
    }
    return Bake(geometry);
}

bool NavigationSystem::Bake(const NavGeometry& geometry) {
    const auto started = std::chrono::steady_clock::now();
    // The current mesh is not touched until the swap near the end, so the returns before that
    // leave it working.
    const std::string keepsOld = detour_ ? "; the previous mesh stays in use" : "";
    if (std::string problem = NavBakeProblem(geometry, settings); !problem.empty()) {
        Log::Error("navigation: the bake failed: " + problem + keepsOld);
        return false;
    }
    auto detour = std::make_unique<Detour>();
    detour->settings = settings;
    detour->tiling = PlanNavTiles(geometry, settings);
    const NavTiling& tiling = detour->tiling;
    // An area of 100 by 100 m with 9.6 m tiles has 11 x 11 = 121 tiles, which takes 7 bits and
    // leaves 15, or 32768 polygons for a tile.
    const int tileBits = BitsFor(tiling.tileCount());
    if (tileBits > kMaxTileBits) {
        Log::Error("navigation: the bake failed: the walkable area needs " +
                   std::to_string(tiling.tileCount()) + " tiles, more than a mesh holds (" +
                   std::to_string(1 << kMaxTileBits) + "); make the tiles larger" + keepsOld);
        return false;
    }
    // Tiles and polygons share 22 bits of a 32-bit reference. The other 10 are the least Detour's
    // init accepts for telling stale references apart.
    const int polygonBits = kTileAndPolygonBits - tileBits;
    dtNavMeshParams params{};
    params.orig[0] = tiling.originX;
    params.orig[1] = tiling.minY;
    params.orig[2] = tiling.originZ;
    params.tileWidth = tiling.tileWidth();
    // Detour's tile height is the extent along z and not the vertical one, so the square tiles use
    // the width twice.
    params.tileHeight = tiling.tileWidth();
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polygonBits;
    detour->maxPolygonsPerTile = params.maxPolys;
    detour->tilePolygons.assign(static_cast<size_t>(tiling.tileCount()), 0);
    detour->mesh.reset(dtAllocNavMesh());
    detour->query.reset(dtAllocNavMeshQuery());
    if (!detour->mesh || !detour->query) {
        Log::Error("navigation: out of memory for the navigation mesh");
        return false;
    }
    if (dtStatusFailed(detour->mesh->init(&params)) ||
        dtStatusFailed(detour->query->init(detour->mesh.get(), kMaxSearchNodes))) {
        Log::Error("navigation: the navigation mesh or its path search could not be set up");
        return false;
    }
    std::vector<NavTileIndex> tiles;
    for (int z = 0; z < tiling.tilesZ; ++z) {
        for (int x = 0; x < tiling.tilesX; ++x)
            tiles.push_back({x, z});
    }
    // Results come back in the order of the tile list, so index i pairs a result with its place.
    // Adding them happens on this thread only.
    std::vector<NavBakeResult> baked = BakeNavTiles(geometry, detour->settings, tiling, tiles);
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (!AddTile(*detour, tiles[i], std::move(baked[i]))) {
            Log::Error("navigation: the bake failed" + keepsOld);
            return false;
        }
    }
    const int polygons =
        std::accumulate(detour->tilePolygons.begin(), detour->tilePolygons.end(), 0);
    // Each tile may succeed without floor, so an empty mesh is noticed only in the sum. It counts
    // as a failure and keeps the old mesh.
    if (polygons == 0) {
        Log::Error(
            "navigation: the bake failed: no floor is left once obstacles and edges are "
            "kept clear" +
            keepsOld);
        return false;
    }
    // The swap frees the old mesh. The waiting obstacles are dropped with it, as a full bake
    // leaves nothing to patch, and the new version makes earlier locations stale.
    detour_ = std::move(detour);
    newObstacles_.clear();
    polygonCount_ = polygons;
    ++meshVersion_;
    lastBakeSeconds_ = SecondsSince(started);
    Log::Info("navigation: baked " + std::to_string(polygonCount_) + " polygons in " +
              std::to_string(tiling.tileCount()) + " tiles from " +
              std::to_string(geometry.triangleCount()) + " triangles and " +
              std::to_string(geometry.carves.size()) + " obstacles in " +
              Milliseconds(lastBakeSeconds_) + " ms");
    return true;
}

// Logs the tile's messages and puts it in place of the one at the same spot. A failed bake or too
// many polygons is caught before the old tile is removed, so in those cases the old floor stays.
bool NavigationSystem::AddTile(Detour& detour, NavTileIndex at, NavBakeResult baked) const {
    const int x = at.x;
    const int z = at.z;
    const std::string tile = "tile (" + std::to_string(x) + ", " + std::to_string(z) + ")";
    for (const NavBakeMessage& message : baked.messages) {
        if (message.error) {
            Log::Error(message.line);
        } else {
            Log::Warning(message.line);
        }
    }
    if (!baked.error.empty()) {
        Log::Error("navigation: " + tile + " could not be baked: " + baked.error);
        return false;
    }
    if (baked.polygonCount > detour.maxPolygonsPerTile) {
        Log::Error("navigation: " + tile + " has " + std::to_string(baked.polygonCount) +
                   " polygons, more than a tile holds (" +
                   std::to_string(detour.maxPolygonsPerTile) + "); make the tiles smaller");
        return false;
    }
    dtNavMesh& mesh = *detour.mesh;
    // Detour does not accept a second tile at an occupied place, so the old one goes first. Its
    // count goes to zero with it, which keeps the total right if a later step fails.
    if (const dtTileRef old = mesh.getTileRefAt(x, z, 0))
        mesh.removeTile(old, nullptr, nullptr);
    int& polygons = detour.tilePolygons[static_cast<size_t>(z * detour.tiling.tilesX + x)];
    polygons = 0;
    // A tile that lost all its floor is done once the old one is removed.
    if (baked.tile.empty())
        return true;
    // DT_TILE_FREE_DATA makes the mesh free this buffer itself with dtFree, so it has to come from
    // dtAlloc and cannot be the vector's memory.
    auto* data = static_cast<unsigned char*>(dtAlloc(baked.tile.size(), DT_ALLOC_PERM));
    if (!data) {
        Log::Error("navigation: out of memory for " + tile);
        return false;
    }
    std::memcpy(data, baked.tile.data(), baked.tile.size());
    if (dtStatusFailed(mesh.addTile(data, static_cast<int>(baked.tile.size()), DT_TILE_FREE_DATA, 0,
                                    nullptr))) {
        // The mesh takes ownership only when it accepts the tile; after a refusal the buffer is
        // still ours.
        dtFree(data);
        Log::Error("navigation: " + tile + " was refused by the navigation mesh");
        return false;
    }
    polygons = baked.polygonCount;
    return true;
}

bool NavigationSystem::RebuildAround(const std::vector<Bounds>& areas) {
    // With no mesh to patch, or no floor left below, the work goes to the full bake, which also
    // clears the mesh and warns when there is no floor.
    if (!detour_)
        return Bake();
    const auto started = std::chrono::steady_clock::now();
    const NavGeometry geometry = GatherMarkers();
    if (!geometry.hasWalkable())
        return Bake();
    Detour& detour = *detour_;
    const NavTiling& tiling = detour.tiling;
    // Uses the settings the mesh was baked with and not the current ones, which may have changed
    // since; the new tiles must fit their neighbours.
    const float reach = NavTileReach(detour.settings, tiling);
    // One mark per tile, so areas that overlap or share a tile bake it once.
    std::vector<bool> chosen(static_cast<size_t>(tiling.tileCount()), false);
    for (const Bounds& area : areas) {
        ForEachTileNear(tiling, reach, area, [&](size_t tile) { chosen[tile] = true; });
    }
    std::vector<NavTileIndex> tiles;
    for (int z = 0; z < tiling.tilesZ; ++z) {
        for (int x = 0; x < tiling.tilesX; ++x) {
            if (chosen[static_cast<size_t>(z * tiling.tilesX + x)])
                tiles.push_back({x, z});
        }
    }
    std::vector<NavBakeResult> baked = BakeNavTiles(geometry, detour.settings, tiling, tiles);
    bool ok = true;
    const int rebuilt = static_cast<int>(tiles.size());
    // AddTile stands before the && so that it runs for each tile even after one has failed. The
    // other way round, the first failure would leave the rest with old floor.
    for (size_t i = 0; i < tiles.size(); ++i)
        ok = AddTile(detour, tiles[i], std::move(baked[i])) && ok;
    lastRebuiltTiles_ = rebuilt;
    // No area came near the grid, so the mesh is unchanged and the version stays, which keeps held
    // locations valid.
    if (rebuilt == 0)
        return true;
    TakeInObstacles(chosen);
    polygonCount_ = std::accumulate(detour.tilePolygons.begin(), detour.tilePolygons.end(), 0);
    // Raised even when some tile failed, because others may have been replaced in the live mesh
    // already.
    ++meshVersion_;
    lastBakeSeconds_ = SecondsSince(started);
    return ok;
}

void NavigationSystem::ObstacleMade(NavObstacle& obstacle) {
    // Only the reference is kept. EndFrame reads the bounds, so a position set later in the same
    // frame still counts.
    newObstacles_.emplace_back(&obstacle);
}

void NavigationSystem::TakeInObstacles(const std::vector<bool>& bakedTiles) {
    const NavTiling& tiling = detour_->tiling;
    const float reach = NavTileReach(detour_->settings, tiling);
    // Removes the obstacles the rebuild has fully covered, along with those destroyed meanwhile.
    // If one touches tiles 3 and 4 and only 3 was baked, it stays for EndFrame. One that touches
    // no tile is removed, as nothing there could change.
    std::erase_if(newObstacles_, [&](const Ref<NavObstacle>& made) {
        const NavObstacle* obstacle = made.get();
        if (!obstacle)
            return true;
        bool all = true;
        ForEachTileNear(tiling, reach, obstacle->worldBounds(),
                        [&](size_t tile) { all = all && bakedTiles[tile]; });
        return all;
    });
}

void NavigationSystem::EndFrame() {
    if (newObstacles_.empty())
        return;
    std::vector<Bounds> areas;
    for (const Ref<NavObstacle>& made : newObstacles_) {
        const NavObstacle* obstacle = made.get();
        // Obstacles that are disabled or inactive by now cut nothing, so they leave the queue
        // without a rebuild.
        if (obstacle && obstacle->enabled && obstacle->gameObject().activeInHierarchy())
            areas.push_back(obstacle->worldBounds());
    }
    // Cleared before the rebuild, which needs only the bounds collected above.
    newObstacles_.clear();
    // The mesh is checked here because RebuildAround would otherwise start a full bake for a scene
    // that has none.
    if (detour_ && !areas.empty())
        RebuildAround(areas);
}

NavLocation NavigationSystem::Locate(const Vec3& point, const Vec3& halfExtents) const {
    NavLocation location;
    if (!detour_)
        return location;
    dtPolyRef polygon = 0;
    float nearest[3];
    // Finding nothing in the box is not a failure to Detour: it succeeds with polygon 0, so both
    // have to be checked.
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
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0))
        return false;
    NavLocation found = Locate(point, Vec3(maxDistance));
    // The search covers a box, whose corners lie farther out than its sides: with a distance of 1,
    // up to 1.73. This check narrows it to a sphere.
    if (!found.valid() || glm::distance(point, found.point) > maxDistance)
        return false;
    out = found.point;
    return true;
}

NavPathStatus NavigationSystem::CalculatePath(const Vec3& from, const Vec3& to,
                                              std::vector<Vec3>& corners) const {
    corners.clear();
    // Looks up the start on each call; a caller that already holds a location can go to FindPath
    // directly.
    return FindPath(Locate(from, kStartReach), to, corners);
}

NavPathStatus NavigationSystem::FindPath(const NavLocation& from, const Vec3& to,
                                         std::vector<Vec3>& corners) const {
    corners.clear();
    // A location from an older mesh version may name a polygon that is gone or has changed, so it
    // is refused before Detour sees it.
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

    // Partial when Detour says so, and also when the last polygon is not the destination's, as
    // happens when the polygon buffer fills up.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) ||
                   polygons[polygonCount - 1] != static_cast<dtPolyRef>(end.polygon);
    Vec3 goal = end.point;
    if (partial) {
        // The corner search needs a goal within the last polygon reached, so the goal moves to the
        // point there that is closest to the destination.
        query.closestPointOnPoly(polygons[polygonCount - 1], &end.point.x, &goal.x, nullptr);
    }

    float straight[kMaxCorners * 3];
    int cornerCount = 0;
    // Pulls the line tight through the chain of polygons, leaving points only where it has to
    // bend. The first point is the start itself.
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
    const auto ref = static_cast<dtPolyRef>(from.polygon);
    // Multiplying by a large odd constant and keeping the top 8 of 32 bits spreads neighbouring
    // references, which differ only in their low bits, over the 256 slots.
    NavLevelPolygon& polygon =
        levelPolygons_->slots[(ref * 0x9E3779B1u) >> 24 & (LevelPolygons::kSlots - 1)];
    float height = 0;
    if (EndsOnLevelPolygon(*detour_->mesh, polygon, ref, meshVersion_, to, height)) {
        // The polygon and version carry over, since the step ends in the polygon it began in.
        NavLocation moved = from;
        moved.point = Vec3(to.x, height, to.z);
        return moved;
    }
    return SlideAlongSurface(from, to);
}

NavLocation NavigationSystem::SlideAlongSurface(const NavLocation& from, const Vec3& to) const {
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
        // When the slide fails, the walker stays where it was. A stale start gives an empty
        // location above instead, so the two cases can be told apart.
        return from;
    }
    NavLocation moved = from;
    // The polygons are listed in the order they were crossed, so the last holds the end point and
    // is where the next step starts.
    moved.polygon = visited[visitedCount - 1];
    moved.point = Vec3(result[0], result[1], result[2]);
    float height = 0;
    // The slide does not follow the detail surface's height, so it is sampled separately. If that
    // fails, the slide's own height is kept.
    if (dtStatusSucceed(query.getPolyHeight(visited[visitedCount - 1], result, &height))) {
        moved.point.y = height;
    }
    return moved;
}

namespace NavMesh {

bool Bake() {
    return Engine::Current().System<NavigationSystem>().Bake();
}

bool RebuildAround(const std::vector<Bounds>& areas) {
    return Engine::Current().System<NavigationSystem>().RebuildAround(areas);
}

bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners,
                   NavPathStatus* status) {
    NavPathStatus found =
        Engine::Current().System<NavigationSystem>().CalculatePath(from, to, corners);
    if (status)
        *status = found;
    // A partial path also returns true, so a caller that must arrive has to pass `status` and look
    // at it.
    return found != NavPathStatus::Invalid;
}

bool SamplePosition(const Vec3& point, float maxDistance, Vec3& out) {
    return Engine::Current().System<NavigationSystem>().SamplePosition(point, maxDistance, out);
}

}  // namespace NavMesh
}  // namespace rs
