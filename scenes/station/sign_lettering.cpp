#include "scenes/station/sign_lettering.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace rs::station {
namespace {

// Canvas units a metre: enough pixels a letter that the glyphs stay crisp
// from across the forecourt.
constexpr float kUnitsPerMetre = 200;

}  // namespace

Text& SignLettering(const std::string& name, Transform* parent, Vec3 center, float facingYaw,
                    float width, float height, const std::string& words, Color color) {
    GameObject& canvasObject = CreateUiObject(name + "Canvas", parent);
    canvasObject.transform().setLocalPosition(center);
    // A world canvas reads from its -z side: turned half round from the face's direction.
    canvasObject.transform().setLocalEulerAngles({0, facingYaw + 180, 0});
    canvasObject.transform().setLocalScale(Vec3(1 / kUnitsPerMetre));
    canvasObject.GetComponent<RectTransform>()->setSizeDelta(
        {width * kUnitsPerMetre, height * kUnitsPerMetre});
    canvasObject.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;

    GameObject& textObject = CreateUiObject(name, &canvasObject.transform());
    textObject.GetComponent<RectTransform>()->Fill();
    auto& text = textObject.AddComponent<Text>();
    text.fontSize = height * kUnitsPerMetre;
    text.fontStyle = FontStyle::Bold;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = color;
    text.raycastTarget = false;
    text.setText(words);
    return text;
}

}  // namespace rs::station
