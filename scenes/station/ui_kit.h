#pragma once
// Helpers for the station's screens: canvases scaled for the game's landscape
// reference screen, and widgets placed by an anchor point of their parent.

#include <string>

#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace rs::station {

// The screen the layouts are made for; the canvas scaler blends width and height equally.
inline constexpr Vec2 kReferenceScreen{1280, 720};

// Where a widget goes in its parent: pinned to one anchor with a fixed size.
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

// A screen-space canvas with the game's scaler.
GameObject& UiCanvas(std::string name, Transform* parent, int sortingOrder);
// An object that only holds other widgets (it stops no taps).
GameObject& UiPanel(std::string name, Transform* parent, const Place& place);
// The same, stretched over the whole parent.
GameObject& UiFill(std::string name, Transform* parent);
// A coloured rectangle. Decorations let taps through.
Image& UiImage(std::string name, Transform* parent, const Place& place, Color color,
               bool stopsTaps = false);
Text& UiText(std::string name, Transform* parent, const Place& place, std::string text,
             float fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
// A text that fills its parent.
Text& UiLabel(std::string name, Transform* parent, std::string text, float fontSize,
              Color color = Color::White());
// A button with a coloured face and a label child named `name` + "Label".
Button& UiButton(std::string name, Transform* parent, const Place& place, Color face,
                 std::string label, float fontSize = 26);
// An on-screen button that stands for a key, labelled like UiButton.
HoldButton& UiHoldButton(std::string name, Transform* parent, const Place& place, Color face,
                         std::string label, float fontSize = 26);
KeyButton& UiKeyButton(std::string name, Transform* parent, const Place& place, KeyCode key,
                       std::string label);
// Lets the back key close `screen` by pressing its `close` button.
void ClosedByBackKey(GameObject& screen, Button& close);

}  // namespace rs::station
