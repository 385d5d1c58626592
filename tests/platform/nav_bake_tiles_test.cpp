// Tiles baked side by side on worker threads come out as each does baked alone, in the order
// asked, with what Recast said about each kept with its own tile.

#include <gtest/gtest.h>

#include <vector>

#include "platform/navigation/nav_bake.h"
#include "platform/navigation/nav_geometry.h"

namespace rs {
namespace {

TEST(NavBakeTiles, side_by_side_tiles_match_tiles_baked_one_by_one) {
    NavGeometry geometry;
    geometry.AddWalkableBox(Mat4(1), {0, -0.05f, 0}, {40, 0.1f, 30});
    geometry.AddCarvedBox(Mat4(1), {3, 1, -2}, {4, 2, 1});
    const NavMeshSettings settings;
    const NavTiling tiling = PlanNavTiles(geometry, settings);
    ASSERT_GT(tiling.tileCount(), 8);
    std::vector<NavTileIndex> tiles;
    for (int z = tiling.tilesZ - 1; z >= 0; --z) {
        for (int x = 0; x < tiling.tilesX; ++x)
            tiles.push_back({x, z});
    }
    const std::vector<NavBakeResult> together = BakeNavTiles(geometry, settings, tiling, tiles);
    ASSERT_EQ(together.size(), tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        const NavBakeResult alone = BakeNavTile(geometry, settings, tiling, tiles[i].x, tiles[i].z);
        SCOPED_TRACE(i);
        EXPECT_EQ(together[i].error, alone.error);
        EXPECT_EQ(together[i].polygonCount, alone.polygonCount);
        EXPECT_EQ(together[i].tile, alone.tile);
        EXPECT_EQ(together[i].messages.size(), alone.messages.size());
    }
    EXPECT_TRUE(BakeNavTiles(geometry, settings, tiling, {}).empty());
}

}  // namespace
}  // namespace rs
