/*
 * Turns an agent's path into line points and limits how often that path is searched. Both handlers
 * draw before calling Towards, so a new destination shows in a later frame's line.
 */
#include "guidance/path_line.h"

#include "platform/game_object.h"

namespace rs {

NavMeshAgent* PrepareLine(LineRenderer* line, float startWidth, float endWidth,
                          const Transform* start) {
    if (line) {
        line->startWidth = startWidth;
        line->endWidth = endWidth;
        line->SetPositions({});
    }
    return start ? start->gameObject().GetComponent<NavMeshAgent>() : nullptr;
}

void DrawAgentPath(LineRenderer& line, const NavMeshAgent& agent, const Transform& start,
                   Vec3 offset) {
    const std::vector<Vec3>& corners = agent.pathCorners();
    std::vector<Vec3> points(corners.size());
    if (!points.empty())
        points[0] = start.position();
    if (corners.size() >= 2) {
        // Starts at 0, replacing the start position: corners (0,0,0) and (4,0,0) with offset
        // (0,1,0) give (0,1,0) and (4,1,0).
        for (size_t i = 0; i < corners.size(); ++i)
            points[i] = corners[i] + offset;
    }
    line.SetPositions(std::move(points));
}

void PathRefresh::Towards(NavMeshAgent& agent, const Vec3& target) {
    const bool due = memo_.NeedsSearch(agent.transform().position(), target);
    if (!due && agent.hasPath())
        return;
    agent.SetDestination(target);
}

}  // namespace rs
