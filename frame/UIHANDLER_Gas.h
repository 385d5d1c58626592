#pragma once
// The forecourt's heads-up display.

#include "platform/game_object.h"
#include "platform/ui/canvas.h"

namespace rs {

class UIHANDLER_Gas : public Behaviour {
  public:
    static inline Ref<UIHANDLER_Gas> instance;

    // The on-screen touch controls, hidden while a full-screen view is open.
    Ref<GameObject> OnScreenControls;
    // The navigation markers and minimap, disabled while a full-screen view is open.
    Ref<Canvas> NavigationCanvas;
    // The task-complete badge; it rests at scale 0.
    Ref<GameObject> TaskCompleteImg;

    void Awake() override;
    void Start() override;
};

}  // namespace rs
