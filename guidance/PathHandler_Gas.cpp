#include "guidance/PathHandler_Gas.h"

#include <cmath>

#include "frame/instance_rules.h"
#include "guidance/path_line.h"

namespace rs {

void PathHandler_Gas::Awake() {
    RegisterOverwrite(Instnace, *this);
}

void PathHandler_Gas::Start() {
    agent = PrepareLine(path.get(), StartPathWidth, EndPathWidth, StartPos.get());
}

void PathHandler_Gas::Update() {
    if (!ShowHelpPath || !agent)
        return;
    if (agent->hasPath())
        DrawPath();
    if (EndPos)
        refresh_.Towards(*agent, EndPos->transform().position());
}

void PathHandler_Gas::DrawPath() {
    if (path && agent && StartPos)
        DrawAgentPath(*path, *agent, *StartPos, {x, y, z});
}

void PathHandler_Gas::ShowPath(GameObject& to) {
    EndPos = &to;
    ShowHelpPath = true;
    if (path)
        path->enabled = true;
    // One pair of routines, however often the task steps call this: piling
    // them up would step the picture and change the colour ever faster.
    StopAllRoutines();
    StartRoutine(StepPicture());
    StartRoutine(CycleColours());
}

void PathHandler_Gas::HidePath() {
    ShowHelpPath = false;
    if (path)
        path->enabled = false;
    StopAllRoutines();
}

Routine PathHandler_Gas::StepPicture() {
    for (;;) {
        index = (index + 1) % std::max(1, rows * columns);
        const float frames = static_cast<float>(index) / static_cast<float>(std::max(1, columns));
        // The whole part repeats the picture and shows nothing: the stripes
        // step sideways by one frame's width.
        if (path)
            path->material.offset = {-(frames + std::floor(frames)), 0};
        co_await Wait(1.0f / static_cast<float>(std::max(1, framesPerSecond)));
    }
}

Routine PathHandler_Gas::CycleColours() {
    for (;;) {
        if (PathColor.empty())
            co_return;
        for (const Color& colour : PathColor) {
            if (path)
                path->material.color = colour;
            co_await Wait(kColourSeconds);
        }
    }
}

}  // namespace rs
