/*
 * Takes walkable triangles and obstacle volumes through the Recast pipeline, one tile at a time,
 * and ends with packed Detour tile data. PlanNavTiles fixes the grid once; a BakeNavTile call then
 * derives the tile's voxel grid from that plan, voxelises, carves, erodes, splits the floor into
 * regions, traces their outlines and builds polygons. A stage works on what the one before it
 * left, so their order matters. Intermediate data lives in locals, and the geometry and plan are
 * only read, which lets several tiles bake side by side. NavBakeProblem has to pass before
 * PlanNavTiles, which reads the first vertex unchecked.
 */
#include "platform/navigation/nav_bake.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/log.h"

namespace rs {
namespace {

// Past this many cells on a side the grid gets coarser instead of the bake slower.
constexpr int kMaxCellsPerSide = 4096;
// Walkable patches smaller than this (in cells) are dropped as noise.
constexpr int kMinRegionCells = 8 * 8;
// Regions below this size are joined to a neighbour where Recast can do so. With 0.15 m cells, 400
// cells are 9 square metres, and the 64 cells above are 1.44.
constexpr int kMergeRegionCells = 20 * 20;
constexpr int kVertsPerPolygon = 6;
// Polygons the agents may walk carry this flag; the query filter asks for it.
constexpr unsigned short kWalkableFlag = 1;

// Recast's own warnings and errors, kept for the game's log.
class BakeContext final : public rcContext {
  public:
    // The base constructor's flag turns on both logging and timing, so timing is switched off
    // again and only the log calls remain.
    BakeContext() : rcContext(true) { enableTimer(false); }

    std::vector<NavBakeMessage> messages;

  protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category != RC_LOG_ERROR && category != RC_LOG_WARNING)
            return;
        // The text is built from the length Recast passes. The error flag travels along, so
        // whoever logs the line later can still choose its level.
        messages.push_back(
            {category == RC_LOG_ERROR,
             "navigation bake: " + std::string(message, static_cast<size_t>(length))});
    }
};

// One deleter with an overload for each Recast type, so RecastPtr picks the matching free function
// and the early returns in the pipeline release what was built so far.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

NavBakeResult Failed(std::string why) {
    NavBakeResult result;
    result.error = std::move(why);
    return result;
}

// The voxel grid of one tile, border included, and the agent measured in cells.
struct Grid {
    float bmin[3];
    float bmax[3];
    float cs;
    float ch;
    int width;
    int height;
    int border;
    int walkableHeight;
    int walkableClimb;
    int walkableRadius;
};

int WalkableRadiusCells(const NavMeshSettings& settings, float cellSize) {
    // Rounded up so the clearance does not fall short of the agent's radius. A radius of 0.3 with
    // 0.15 cells gives 2; the small subtraction stops a quotient that lands a hair above 2 from
    // becoming 3.
    return static_cast<int>(std::ceil(settings.agentRadius / cellSize - 1e-4f));
}

// Cells a tile borrows from each neighbour: enough for the erosion and the
// region outlines to come out the same on both sides of an edge.
int BorderCells(const NavMeshSettings& settings, float cellSize) {
    return WalkableRadiusCells(settings, cellSize) + 3;
}

Grid MakeGrid(const NavMeshSettings& settings, const NavTiling& tiling, int tileX, int tileZ) {
    Grid grid{};
    grid.cs = tiling.cellSize;
    grid.ch = tiling.cellHeight;
    grid.border = BorderCells(settings, grid.cs);
    // With the default settings the border is 2 + 3 = 5 cells, so a 64-cell tile gets a grid of 74
    // by 74 cells: 11.1 m across, of which the middle 9.6 m is the tile's own.
    const float pad = static_cast<float>(grid.border) * grid.cs;
    const float width = tiling.tileWidth();
    grid.bmin[0] = tiling.originX + static_cast<float>(tileX) * width - pad;
    grid.bmin[1] = tiling.minY;
    grid.bmin[2] = tiling.originZ + static_cast<float>(tileZ) * width - pad;
    grid.bmax[0] = tiling.originX + static_cast<float>(tileX + 1) * width + pad;
    grid.bmax[1] = tiling.maxY;
    grid.bmax[2] = tiling.originZ + static_cast<float>(tileZ + 1) * width + pad;
    grid.width = tiling.tileCells + 2 * grid.border;
    grid.height = grid.width;
    // Headroom rounds up and climb rounds down, so rounding to cells neither lets an agent under
    // something too low nor up a step too high. The defaults give 36 cells of height and 6 of
    // climb.
    grid.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / grid.ch));
    grid.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / grid.ch));
    grid.walkableRadius = WalkableRadiusCells(settings, grid.cs);
    return grid;
}

RecastPtr<rcCompactHeightfield> Voxelise(BakeContext& context, const NavGeometry& geometry,
                                         const NavMeshSettings& settings, const Grid& grid) {
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, grid.width, grid.height, grid.bmin,
                                       grid.bmax, grid.cs, grid.ch)) {
        return nullptr;
    }
    const float* vertices = &geometry.vertices[0].x;
    int vertexCount = static_cast<int>(geometry.vertices.size());
    int triangleCount = geometry.triangleCount();
    // Triangles start as not walkable, and the marking below changes only those within the slope
    // limit. Steeper ones keep the null area but are still rasterised, so they stand in the grid
    // as solid matter.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, settings.maxSlopeDegrees, vertices, vertexCount,
                            geometry.triangles.data(), triangleCount, areas.data());
    // The climb also serves as the merge threshold: where spans in one column merge with tops this
    // close together, the walkable mark wins.
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, geometry.triangles.data(),
                              areas.data(), triangleCount, *solid, grid.walkableClimb)) {
        return nullptr;
    }
    // This filter can make low obstacles such as kerbs walkable again, so it runs first; the ledge
    // and headroom filters then judge those spans as well.
    rcFilterLowHangingWalkableObstacles(&context, grid.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, grid.walkableHeight, grid.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, grid.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> open(rcAllocCompactHeightfield());
    if (!open || !rcBuildCompactHeightfield(&context, grid.walkableHeight, grid.walkableClimb,
                                            *solid, *open)) {
        return nullptr;
    }
    // The solid heightfield is freed on return; the later stages need only the compact one.
    return open;
}

// Obstacles are cut out before the erosion, so the agent radius keeps walkers
// off them as it keeps them off the floor's edges. Floor under an obstacle up to
// an agent's height below it is cut too: nobody fits under a low counter.
void CarveObstacles(BakeContext& context, const NavGeometry& geometry,
                    const NavMeshSettings& settings, rcCompactHeightfield& open) {
    std::vector<float> outline;
    for (const NavCarveVolume& carve : geometry.carves) {
        outline.clear();
        // The outline's second coordinate is world z, so it goes into the third slot. Recast tests
        // the outline in x and z only and takes the height range from the separate arguments
        // below.
        for (const Vec2& point : carve.outline)
            outline.insert(outline.end(), {point.x, carve.minY, point.y});
        // A counter top from 0.9 to 1.0 with a 1.8 m agent cuts from -0.9 to 1.0, so the floor at
        // height 0 beneath it goes too.
        rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(carve.outline.size()),
                             carve.minY - settings.agentHeight, carve.maxY, RC_NULL_AREA, open);
    }
}

NavBakeResult MakeTile(rcPolyMesh& polygons, const rcPolyMeshDetail& detail,
                       const NavMeshSettings& settings, const Grid& grid, int tileX, int tileZ) {
    // Detour indexes a tile's corners with 16 bits and refuses 0xffff or more. Checking here gives
    // a message that names the cause instead of the general packing failure below.
    if (polygons.nverts >= 0xffff) {
        return Failed("the walkable area has too many corners (" + std::to_string(polygons.nverts) +
                      ") for one navigation tile");
    }
    // Recast leaves the flags at zero, and a query filter passes only polygons that share a flag
    // with it. Without this loop the tile would load, but no search would enter it.
    for (int i = 0; i < polygons.npolys; ++i) {
        if (polygons.areas[i] == RC_WALKABLE_AREA)
            polygons.flags[i] = kWalkableFlag;
    }
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are in world units, unlike the cell counts in the grid that the voxel stages
    // used.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    // The bounds come from the polygon mesh and not from the grid: Recast has already taken the
    // border off them, so they enclose the tile's own square.
    std::copy(polygons.bmin, polygons.bmin + 3, params.bmin);
    std::copy(polygons.bmax, polygons.bmax + 3, params.bmax);
    params.tileX = tileX;
    // Detour's second tile axis is the world's z.
    params.tileY = tileZ;
    params.cs = grid.cs;
    params.ch = grid.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return Failed("the polygons could not be packed into a navigation tile");
    }
    NavBakeResult result;
    // The bytes are copied out because the buffer belongs to Detour's allocator and has to go back
    // through dtFree.
    result.tile.assign(data, data + size);
    result.polygonCount = polygons.npolys;
    dtFree(data);
    return result;
}

}  // namespace

std::string NavBakeProblem(const NavGeometry& geometry, const NavMeshSettings& settings) {
    if (!geometry.hasWalkable())
        return "there is no walkable floor";
    // Cell size and cell height must be above zero because later steps divide by them. Radius and
    // climb may be zero: no clearance, or no steps.
    if (settings.cellSize <= 0 || settings.cellHeight <= 0 || settings.agentRadius < 0 ||
        settings.agentHeight <= 0 || settings.maxClimb < 0 || settings.tileCells < 8) {
        return "the navigation settings need a positive cell size, cell height and agent "
               "height, and tiles of at least 8 cells";
    }
    return {};
}

NavTiling PlanNavTiles(const NavGeometry& geometry, const NavMeshSettings& settings) {
    float bmin[3];
    float bmax[3];
    rcCalcBounds(&geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()), bmin, bmax);
    NavTiling tiling;
    tiling.cellSize = settings.cellSize;
    tiling.cellHeight = settings.cellHeight;
    tiling.tileCells = settings.tileCells;
    // A surface is voxelised up to the next whole cell above it. Starting the grid
    // just under the lowest floor puts that floor (and any a whole number of cells
    // above it) at its true height, not up to a cell above.
    tiling.minY = bmin[1] - tiling.cellHeight * 0.9f;
    // Room above the highest floor for an agent standing on it.
    tiling.maxY = bmax[1] + settings.agentHeight;
    float longestSide = std::max(bmax[0] - bmin[0], bmax[2] - bmin[2]);
    // An area 819.2 m long at 0.15 m would need about 5461 cells, so the cell size becomes 819.2 /
    // 4096 = 0.2 m. The cell height is left as it was, and the caller's settings are not changed;
    // later steps must take the cell size from the tiling.
    if (longestSide / tiling.cellSize > kMaxCellsPerSide) {
        tiling.cellSize = longestSide / kMaxCellsPerSide;
        Log::Warning("navigation bake: the walkable area is " + std::to_string(longestSide) +
                     " m across; cells grow to " + std::to_string(tiling.cellSize) +
                     " m to stay fast");
    }
    tiling.originX = bmin[0];
    tiling.originZ = bmin[2];
    // Read only after the cell size is final, since the tile width follows from it.
    const float width = tiling.tileWidth();
    // A side of 20 m with 9.6 m tiles gives 2.08, so 3 tiles, the last partly empty. The lower
    // bound of 1 covers an area with no extent on that axis.
    tiling.tilesX = std::max(1, static_cast<int>(std::ceil((bmax[0] - bmin[0]) / width)));
    tiling.tilesZ = std::max(1, static_cast<int>(std::ceil((bmax[2] - bmin[2]) / width)));
    return tiling;
}

float NavTileReach(const NavMeshSettings& settings, const NavTiling& tiling) {
    // With the defaults this is 5 cells of 0.15 m plus the 0.3 m radius, 1.05 m.
    return static_cast<float>(BorderCells(settings, tiling.cellSize)) * tiling.cellSize +
           settings.agentRadius;
}

namespace {

NavBakeResult BakeWith(BakeContext& context, const NavGeometry& geometry,
                       const NavMeshSettings& settings, const NavTiling& tiling, int tileX,
                       int tileZ) {
    const Grid grid = MakeGrid(settings, tiling, tileX, tileZ);

    RecastPtr<rcCompactHeightfield> open = Voxelise(context, geometry, settings, grid);
    if (!open)
        return Failed("the floor could not be voxelised");
    // No spans means no floor here, which is a success with empty tile data and not an error. The
    // same holds further down when no outline or no polygon is left.
    if (open->spanCount == 0)
        return {};
    CarveObstacles(context, geometry, settings, *open);
    // Erosion must precede the distance field, which measures from the edges of the area that is
    // left, and the regions grow from that field. The border cells are kept out of the regions.
    if (!rcErodeWalkableArea(&context, grid.walkableRadius, *open) ||
        !rcBuildDistanceField(&context, *open) ||
        !rcBuildRegions(&context, *open, grid.border, kMinRegionCells, kMergeRegionCells)) {
        return Failed("the floor could not be split into regions");
    }

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    // Outlines may stray 1.3 cells from the voxel edge when simplified. The edge limit is 12 m
    // turned into cells, 80 at the default size.
    if (!contours ||
        !rcBuildContours(&context, *open, 1.3f, static_cast<int>(12.0f / grid.cs), *contours)) {
        return Failed("the outlines of the walkable regions could not be traced");
    }
    if (contours->nconts == 0)
        return {};
    RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, kVertsPerPolygon, *polygons)) {
        return Failed("the walkable regions could not be made into polygons");
    }
    if (polygons->npolys == 0)
        return {};
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Heights are sampled every six cells, and the detail surface may differ from the voxels by
    // one cell height.
    if (!detail ||
        !rcBuildPolyMeshDetail(&context, *polygons, *open, grid.cs * 6.0f, grid.ch, *detail)) {
        return Failed("the heights of the walkable polygons could not be sampled");
    }
    return MakeTile(*polygons, *detail, settings, grid, tileX, tileZ);
}

}  // namespace

NavBakeResult BakeNavTile(const NavGeometry& geometry, const NavMeshSettings& settings,
                          const NavTiling& tiling, int tileX, int tileZ) {
    if (std::string problem = NavBakeProblem(geometry, settings); !problem.empty())
        return Failed(std::move(problem));
    // Each call has its own context, so workers do not append to one shared message list.
    BakeContext context;
    NavBakeResult result = BakeWith(context, geometry, settings, tiling, tileX, tileZ);
    // Moved out whether the bake succeeded or not, so the lines that explain a failure reach the
    // caller too.
    result.messages = std::move(context.messages);
    return result;
}

}  // namespace rs
