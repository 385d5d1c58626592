#pragma once
// Turns world geometry into the data of one navigation tile. Kept apart from the
// runtime mesh so the voxel pipeline and its settings can be read on their own.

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
};

struct NavBakeResult {
    std::vector<unsigned char> tile;  // Detour tile data; empty when nothing was made
    int polygonCount = 0;
    std::string error;  // why the bake failed, empty on success
};

NavBakeResult BakeNavTile(const NavGeometry& geometry, const NavMeshSettings& settings);

}  // namespace rs
