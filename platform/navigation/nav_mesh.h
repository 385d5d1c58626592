#pragma once
// The navigation mesh of the loaded scenes: baked from the floors marked
// NavWalkable with the NavObstacle volumes cut out, when a scene loads and when
// asked. Shoppers and walk-in customers find their ways on it; the guidance
// line asks it for the way to draw.
//
// The mesh is made of square tiles (see nav_bake.h). When an obstacle moves
// (a piece of furniture placed in the store), RebuildAround bakes again only
// the tiles round where it stood and where it stands now, which fits in the
// frame of the move; a change to the floors themselves needs a whole Bake.
// An obstacle made after the mesh was baked (furniture the store rebuilds
// from its save) is baked in at the end of its frame, unless a bake of its
// tiles took it in first.
//
// Unreachable destinations: a destination off the mesh is moved to the nearest
// mesh point within a few metres (the path then counts as complete); a
// destination on floor that cannot be reached from the start gives a partial
// path to the reachable point nearest to it; anything farther gives no path.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/navigation/nav_bake.h"
#include "platform/physics/bounds.h"

namespace rs {

class NavObstacle;

enum class NavPathStatus {
    Invalid,   // no path: the start or the destination is not near the mesh
    Partial,   // ends at the reachable point nearest the destination
    Complete,  // reaches the destination
};

// A point on the mesh and the polygon it lies in, valid for one bake.
struct NavLocation {
    uint64_t polygon = 0;  // 0: not on the mesh
    Vec3 point{0, 0, 0};
    uint32_t meshVersion = 0;

    bool valid() const { return polygon != 0; }
};

class NavigationSystem final : public EngineSystem {
  public:
    NavigationSystem();
    ~NavigationSystem() override;

    // Change before baking; the next bake uses them.
    NavMeshSettings settings;

    // Bakes from the active NavWalkable and NavObstacle markers of every loaded
    // scene. Returns false (and drops the old mesh) when there is nothing to walk
    // on or the bake failed, with the reason in the log.
    bool Bake();
    // Bakes from geometry gathered elsewhere.
    bool Bake(const NavGeometry& geometry);
    // Bakes again, from the markers as they are now, every tile that something
    // inside one of `areas` (world boxes; only their ground plane counts) can
    // change. Without a mesh it bakes the whole. False (and the tiles that
    // failed keep their old polygons) when a tile could not be baked.
    bool RebuildAround(const std::vector<Bounds>& areas);
    void Clear();

    bool hasMesh() const;
    int polygonCount() const { return polygonCount_; }
    int tileCount() const;
    // Tiles the last RebuildAround baked.
    int lastRebuiltTiles() const { return lastRebuiltTiles_; }
    // Grows with every bake, so holders of locations know when theirs are stale.
    uint32_t meshVersion() const { return meshVersion_; }
    // The last Bake or RebuildAround.
    double lastBakeSeconds() const { return lastBakeSeconds_; }

    bool SamplePosition(const Vec3& point, float maxDistance, Vec3& out) const;
    NavPathStatus CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

    // --- for walkers that keep track of where they are ---
    // The nearest mesh point within `halfExtents` of `point` (a box around it).
    NavLocation Locate(const Vec3& point, const Vec3& halfExtents) const;
    // The corners from a located start to `to` (start first, end last).
    NavPathStatus FindPath(const NavLocation& from, const Vec3& to,
                           std::vector<Vec3>& corners) const;
    // Slides from `from` toward `to` along the mesh, stopping at walls; the result
    // stands on the mesh's surface.
    NavLocation MoveAlong(const NavLocation& from, const Vec3& to) const;
    // The same slide, always searched along the surface: MoveAlong answers a step that stays in
    // a flat polygon without the search, bit for bit as the search would.
    NavLocation SlideAlongSurface(const NavLocation& from, const Vec3& to) const;

    void SceneLoaded(Scene& scene) override;
    void EndFrame() override;
    // Called by every obstacle as it is made.
    void ObstacleMade(NavObstacle& obstacle);

  private:
    struct Detour;
    struct LevelPolygons;
    static NavGeometry GatherMarkers();
    // Puts a baked tile into `detour` in place of what it had there, logging what its bake said;
    // false (logged) on failure.
    bool AddTile(Detour& detour, NavTileIndex at, NavBakeResult baked) const;
    // Forgets the obstacles made since the last bake that the tiles baked now took in.
    void TakeInObstacles(const std::vector<bool>& bakedTiles);

    std::unique_ptr<Detour> detour_;
    std::unique_ptr<LevelPolygons> levelPolygons_;
    // Made since the last bake and not yet in the mesh.
    std::vector<Ref<NavObstacle>> newObstacles_;
    int polygonCount_ = 0;
    int lastRebuiltTiles_ = 0;
    uint32_t meshVersion_ = 0;
    double lastBakeSeconds_ = 0;
};

// The current engine's navigation, in the names the game uses.
namespace NavMesh {
bool Bake();
bool RebuildAround(const std::vector<Bounds>& areas);
// True when a path was found, complete or partial (see `status`); the corners
// start at `from` and end at the destination or the reachable point nearest it.
bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners,
                   NavPathStatus* status = nullptr);
bool SamplePosition(const Vec3& point, float maxDistance, Vec3& out);
}  // namespace NavMesh

}  // namespace rs
