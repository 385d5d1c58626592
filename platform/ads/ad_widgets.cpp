/*
 * Assembles the building blocks of the advertisements: AdCanvas makes the root that sets stacking
 * order and scale, and AdPanel and AdLabel hang images and texts beneath a given parent. Callers
 * place the panels themselves, while labels stretch over their parent.
 */
#include "platform/ads/ad_widgets.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace rs::ads::detail {

GameObject& AdCanvas(std::string name, int sortingOrder) {
    GameObject& object = CreateUiObject(std::move(name));
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kAdReferenceScreen;
    // Halfway between 0 and 1, so width and height weigh equally when the window's shape differs
    // from the reference screen.
    scaler.setMatchWidthOrHeight(0.5f);
    // An advertisement stays up while the game changes scene beneath it.
    DontDestroyOnLoad(object);
    return object;
}

Image& AdPanel(std::string name, Transform& parent, Color color) {
    GameObject& object = CreateUiObject(std::move(name), &parent);
    auto& image = object.AddComponent<Image>();
    image.color = color;
    return image;
}

Text& AdLabel(std::string name, Transform& parent, std::string text, float fontSize, Color color) {
    GameObject& object = CreateUiObject(std::move(name), &parent);
    object.GetComponent<RectTransform>()->Fill();
    auto& label = object.AddComponent<Text>();
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    // Taps are left to the panel under the text, which carries the button where there is one.
    label.raycastTarget = false;
    label.setText(std::move(text));
    return label;
}

}  // namespace rs::ads::detail
