// Baking many tiles at once: each tile reads only the shared geometry and writes only its own
// result, so workers can take tiles in any order and the mesh still gets the same tiles.

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/navigation/nav_bake.h"

namespace rs {

namespace {
// Enough for the station's start-up bake; more threads only wait on each other for memory.
constexpr unsigned kMostWorkers = 4;
}  // namespace

std::vector<NavBakeResult> BakeNavTiles(const NavGeometry& geometry,
                                        const NavMeshSettings& settings, const NavTiling& tiling,
                                        const std::vector<NavTileIndex>& tiles) {
    std::vector<NavBakeResult> results(tiles.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < tiles.size(); i = next++)
            results[i] = BakeNavTile(geometry, settings, tiling, tiles[i].x, tiles[i].z);
    };
    const size_t workers = std::min<size_t>(
        {std::max(1u, std::thread::hardware_concurrency()), kMostWorkers, tiles.size()});
    if (workers <= 1) {
        work();
        return results;
    }
    std::vector<std::jthread> helpers;
    for (size_t i = 1; i < workers; ++i)
        helpers.emplace_back(work);
    work();
    return results;
}

}  // namespace rs
