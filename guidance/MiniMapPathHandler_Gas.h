#pragma once
// The same kind of guiding line as on the ground, drawn for the minimap's
// camera only: always shown, always following the way to its target.

#include "guidance/path_line.h"
#include "platform/game_object.h"
#include "platform/graphics/line_renderer.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace rs {

class MiniMapPathHandler_Gas : public Behaviour {
  public:
    Ref<LineRenderer> path;
    float StartPathWidth = 2;
    float EndPathWidth = 2;
    Ref<Transform> StartPos;
    Ref<GameObject> EndPos;
    Ref<NavMeshAgent> agent;
    int x = 0, y = 0, z = 0;

    void Start() override;
    void Update() override;

  private:
    PathRefresh refresh_;
};

}  // namespace rs
