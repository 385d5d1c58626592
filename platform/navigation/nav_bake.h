#pragma once
// Turns world geometry into navigation tiles. Kept apart from the runtime mesh
// so the voxel pipeline and its settings can be read on their own.
//
// The walkable area is cut into square tiles on one grid, fixed when the whole
// mesh is baked. Each tile is baked with a border of its neighbours' cells, so
// its edges meet theirs, and a tile can be baked again alone when something in
// it moved: a shelf placed in the store costs a few tiles, not the station.

#include <string>
#include <vector>

#include "platform/navigation/nav_geometry.h"

namespace rs {

// The walkers the mesh is made for and the grid it is voxelised on.
struct NavMeshSettings {
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float maxClimb = 0.3f;
    float maxSlopeDegrees = 45.0f;
    // Half the radius keeps the clearance from walls close to exact; a 100 m
    // square station is then ~450,000 cells, baked in well under a second.
    float cellSize = 0.15f;
    // Heights on the mesh come out within a cell of the floor's, so fine cells
    // keep the walkers' feet on it.
    float cellHeight = 0.05f;
    // Cells on a tile's side. Smaller tiles rebake faster after a change but
    // each carries a border, so the whole mesh bakes a little slower.
    int tileCells = 64;
};

// Where the tiles lie: tile (x, z) covers origin + (x, z) × tileWidth() on the
// ground plane, every tile over the same height range.
struct NavTiling {
    float originX = 0;
    float originZ = 0;
    float minY = 0;
    float maxY = 0;
    float cellSize = 0;
    float cellHeight = 0;
    int tileCells = 0;
    int tilesX = 0;
    int tilesZ = 0;

    float tileWidth() const { return static_cast<float>(tileCells) * cellSize; }
    int tileCount() const { return tilesX * tilesZ; }
};

// A warning or an error of Recast's own while a tile was baked.
struct NavBakeMessage {
    bool error = false;
    std::string line;
};

struct NavBakeResult {
    std::vector<unsigned char> tile;  // Detour tile data; empty when the tile has no floor
    int polygonCount = 0;
    std::string error;  // why the bake failed, empty on success
    // Kept for the log rather than logged: tiles are baked side by side, and the log takes them
    // in the order the mesh takes the tiles.
    std::vector<NavBakeMessage> messages;
};

struct NavTileIndex {
    int x = 0;
    int z = 0;
};

// Empty, with the reason, when the settings or the geometry cannot be baked.
std::string NavBakeProblem(const NavGeometry& geometry, const NavMeshSettings& settings);
// The tile grid over the geometry's walkable triangles.
NavTiling PlanNavTiles(const NavGeometry& geometry, const NavMeshSettings& settings);
// One tile of the grid; a tile without walkable floor succeeds with no data.
NavBakeResult BakeNavTile(const NavGeometry& geometry, const NavMeshSettings& settings,
                          const NavTiling& tiling, int tileX, int tileZ);
// The tiles asked for, baked on worker threads where the machine has spare cores; the results
// come in the order asked, each as BakeNavTile would give it.
std::vector<NavBakeResult> BakeNavTiles(const NavGeometry& geometry,
                                        const NavMeshSettings& settings, const NavTiling& tiling,
                                        const std::vector<NavTileIndex>& tiles);
// How far outside a tile something can change it: its border and the agent's clearance.
float NavTileReach(const NavMeshSettings& settings, const NavTiling& tiling);

}  // namespace rs
