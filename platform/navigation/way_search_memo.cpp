/*
 * Compares both ends exactly, with no tolerance, and the mesh version against those of the last
 * yes, recorded before the caller has searched.
 */
#include "platform/navigation/way_search_memo.h"

#include "platform/engine.h"
#include "platform/navigation/nav_mesh.h"

namespace rs {

bool WaySearchMemo::NeedsSearch(const Vec3& from, const Vec3& to) {
    const uint32_t mesh = Engine::Current().System<NavigationSystem>().meshVersion();
    if (searched_ && from == from_ && to == to_ && mesh == mesh_)
        return false;
    searched_ = true;
    from_ = from;
    to_ = to;
    mesh_ = mesh;
    return true;
}

}  // namespace rs
