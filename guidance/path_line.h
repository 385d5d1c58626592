#pragma once
// Copies a navigation agent's path onto a drawn line, as both guiding lines
// (on the ground and on the minimap) do every frame.

#include "platform/graphics/line_renderer.h"
#include "platform/math.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/way_search_memo.h"
#include "platform/transform.h"

namespace rs {

// Readies a line for a new scene: its widths set and no points yet. Returns
// the agent that finds the way, found on `start`.
NavMeshAgent* PrepareLine(LineRenderer* line, float startWidth, float endWidth,
                          const Transform* start);

// The line's points become the agent's corners lifted by `offset`. A path of
// fewer than two corners leaves one point at `start`, or none for no path.
void DrawAgentPath(LineRenderer& line, const NavMeshAgent& agent, const Transform& start,
                   Vec3 offset);

// Sends the line's agent towards `target` only when it has no way yet, or the agent, the target
// or the navigation mesh moved since it was last sent: from the same places on the same mesh the
// way found is the same, and finding it is most of a guiding line's cost.
class PathRefresh {
  public:
    void Towards(NavMeshAgent& agent, const Vec3& target);

  private:
    WaySearchMemo memo_;
};

}  // namespace rs
