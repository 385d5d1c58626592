#pragma once
// The guiding line on the ground from the player to the thing the current
// task step needs (the computer, the fuel pipe, the tank tap, the bin…). It
// follows the navigation path the player's agent finds to the target, its
// picture steps along it frame by frame, and it cycles through its colours.

#include <vector>

#include "guidance/path_line.h"
#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/graphics/line_renderer.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/routine.h"

namespace rs {

class PathHandler_Gas : public Behaviour {
  public:
    static inline Ref<PathHandler_Gas> Instnace;

    static constexpr float kColourSeconds = 4;

    Ref<LineRenderer> path;
    float StartPathWidth = 0.6f;
    float EndPathWidth = 0.6f;
    // Where the line starts; carries the agent that finds the way.
    Ref<Transform> StartPos;
    // The current target.
    Ref<GameObject> EndPos;
    Ref<NavMeshAgent> agent;
    // Lifts every point of the line off the ground.
    float x = 0, y = 0, z = 0;
    std::vector<Color> PathColor;
    Ref<GameObject> Target;
    bool ShowHelpPath = false;
    // The picture's frames: `rows` × `columns` of them, side by side.
    int index = 0;
    int rows = 1;
    int columns = 4;
    int framesPerSecond = 8;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowPath(GameObject& to);
    void HidePath();
    void DrawPath();

  private:
    Routine StepPicture();
    Routine CycleColours();

    PathRefresh refresh_;
};

}  // namespace rs
