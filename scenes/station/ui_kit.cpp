/*
 * Builds the station's widgets from a few shared steps: create a UI object under a parent, set its
 * rectangle, add the component, fill in its look. Fixed-size widgets get their rectangle from a
 * Place through one helper, while stretched ones go through UiFill. The three kinds of button
 * share one template and differ in the component it adds. The functions hand back references to
 * what they made, so callers can go on to nest, wire or hide it.
 */
#include "scenes/station/ui_kit.h"

#include "frame/ClosableScreen.h"

#include "platform/ui/canvas.h"

namespace rs::station {
namespace {

constexpr Color kButtonLabel = Color::White();
constexpr Color kKeyButtonFace = Color(0.08f, 0.1f, 0.14f, 0.6f);

GameObject& Placed(std::string name, Transform* parent, const Place& place) {
    GameObject& object = CreateUiObject(std::move(name), parent);
    object.GetComponent<RectTransform>()->PlaceAt(place.anchor, place.position, place.size,
                                                  place.pivot);
    return object;
}

// B is the button component to add; the rest is the same for all kinds. The face image goes on the
// button's own object and the label on a child stretched over it.
template <class B>
B& MakeButton(std::string name, Transform* parent, const Place& place, Color face,
              std::string label, float fontSize) {
    // The name is copied here, not moved, because the label's name is built from it below.
    GameObject& object = Placed(name, parent, place);
    auto& image = object.AddComponent<Image>();
    image.color = face;
    auto& button = object.AddComponent<B>();
    // The button's target graphic is the face, so the image has to be added first.
    button.setTargetGraphic(&image);
    UiLabel(name + "Label", &object.transform(), std::move(label), fontSize, kButtonLabel);
    return button;
}

}  // namespace

GameObject& UiCanvas(std::string name, Transform* parent, int sortingOrder) {
    GameObject& object = CreateUiObject(std::move(name), parent);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kReferenceScreen;
    scaler.setMatchWidthOrHeight(0.5f);
    return object;
}

GameObject& UiPanel(std::string name, Transform* parent, const Place& place) {
    return Placed(std::move(name), parent, place);
}

GameObject& UiFill(std::string name, Transform* parent) {
    GameObject& object = CreateUiObject(std::move(name), parent);
    object.GetComponent<RectTransform>()->Fill();
    return object;
}

Image& UiImage(std::string name, Transform* parent, const Place& place, Color color,
               bool stopsTaps) {
    auto& image = Placed(std::move(name), parent, place).AddComponent<Image>();
    image.color = color;
    // Off by default, so a decoration laid over a button doesn't take its taps; pass true for a
    // backdrop that must block what lies behind it.
    image.raycastTarget = stopsTaps;
    return image;
}

Text& UiText(std::string name, Transform* parent, const Place& place, std::string text,
             float fontSize, Color color, TextAnchor alignment) {
    auto& label = Placed(std::move(name), parent, place).AddComponent<Text>();
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    // Text takes no taps, so one that falls on the words reaches the widget behind them.
    label.raycastTarget = false;
    label.setText(std::move(text));
    return label;
}

// Takes its size from the parent, so it needs no Place and follows the parent when that is
// resized. Button captions are made here, and as they take no taps, the face beneath receives
// them.
Text& UiLabel(std::string name, Transform* parent, std::string text, float fontSize, Color color) {
    auto& label = UiFill(std::move(name), parent).AddComponent<Text>();
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    label.setText(std::move(text));
    return label;
}

Button& UiButton(std::string name, Transform* parent, const Place& place, Color face,
                 std::string label, float fontSize) {
    return MakeButton<Button>(std::move(name), parent, place, face, std::move(label), fontSize);
}

HoldButton& UiHoldButton(std::string name, Transform* parent, const Place& place, Color face,
                         std::string label, float fontSize) {
    return MakeButton<HoldButton>(std::move(name), parent, place, face, std::move(label), fontSize);
}

KeyButton& UiKeyButton(std::string name, Transform* parent, const Place& place, KeyCode key,
                       std::string label) {
    auto& button =
        MakeButton<KeyButton>(std::move(name), parent, place, kKeyButtonFace, std::move(label), 24);
    // The template knows nothing of keys, so the key is set once the button exists.
    button.key = key;
    return button;
}

// Adds the behaviour to the screen's own object and points it at a button the caller has already
// made.
void ClosedByBackKey(GameObject& screen, Button& close) {
    screen.AddComponent<ClosableScreen>().closeButton = &close;
}

}  // namespace rs::station
