#include "guidance/MiniMapPathHandler_Gas.h"

#include "guidance/path_line.h"

namespace rs {

void MiniMapPathHandler_Gas::Start() {
    agent = PrepareLine(path.get(), StartPathWidth, EndPathWidth, StartPos.get());
}

void MiniMapPathHandler_Gas::Update() {
    if (!agent)
        return;
    if (agent->hasPath() && path && StartPos) {
        DrawAgentPath(*path, *agent, *StartPos,
                      {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    }
    // The agent rides on the player, who is hidden through the opening tour.
    if (EndPos && agent->isActiveAndEnabled())
        refresh_.Towards(*agent, EndPos->transform().position());
}

}  // namespace rs
