#pragma once
// Turns the pointer and touches of the input layer into presses and clicks
// on widgets. It is an engine system, made with the first canvas, and runs
// after the updates and routines of each frame (in the value-animation
// step), so a click's handlers see the frame's game state and a key tapped by
// an on-screen button reads as down in the next frame.
//
// A tap goes to the top-most raycast-target graphic under it: canvases by
// sortingOrder, then later siblings and children over earlier ones. The
// nearest Selectable at or above that graphic takes it -- if it is
// interactable; a graphic with no selectable above it just stops the tap.
// World-space canvases take no taps.
//
// Touches are the pointers; with no touch down, the mouse (button 0 at the
// pointer position) is one.

#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/object.h"

namespace rs {

class Graphic;
class Input;
class Selectable;

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    // The selectable that would take a tap here; null when the graphic has
    // none above it or that one is not interactable.
    Selectable* selectable = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
};

class EventSystem : public EngineSystem {
  public:
    // The running engine's event system (made on first use).
    static EventSystem& Current();

    // The top-most raycast-target graphic at a pixel (bottom-left origin).
    UiRaycastHit Raycast(Vec2 pixel) const;
    // Whether a raycast-target graphic lies under the input layer's pointer.
    bool IsPointerOverUI() const;

    void Animate() override;

  private:
    struct Press {
        int pointer;  // finger id, or kMousePointer
        Ref<Selectable> target;
        Vec2 lastPosition;
    };
    static constexpr int kMousePointer = -1;

    void Begin(int pointer, Vec2 pixel);
    void Move(int pointer, Vec2 pixel);
    void End(int pointer, Vec2 pixel, bool canceled);
    Press* find(int pointer);

    std::vector<Press> presses_;
};

// Same as EventSystem::Current().IsPointerOverUI().
bool IsPointerOverUI();

// Injects a tap (a touch that begins, then ends a frame later) at a pixel:
// what a player's finger does, for tests and scripted runs.
void TapAt(Input& input, Vec2 pixel, int fingerId = 0);

}  // namespace rs
