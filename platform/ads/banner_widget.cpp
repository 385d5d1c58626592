/*
 * Builds a banner's widget and lays it out in two separate steps. MakeBannerWidget creates the
 * canvas, the tappable face and its label, but gives the face no place; PlaceBannerWidget does
 * that and can be called again whenever the position changes. It relies on the face being the
 * root's first child.
 */
#include "platform/ads/banner_widget.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ad_widgets.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace rs::ads::detail {
namespace {

constexpr const char* kFaceName = "BannerAdFace";

// A full-width banner takes 15% of the screen's height, within 50 to 90 units.
float FullWidthHeight(const GameObject& widget) {
    const Canvas* canvas = widget.GetComponent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Turns pixels into canvas units: 1080 pixels at a scale of 1.5 are 720 units.
    const float screenHeight = static_cast<float>(Engine::Current().screenHeight()) / scale;
    // A height of 720 units gives 108, cut to 90; 400 gives 60; 300 gives 45, raised to 50.
    return std::clamp(std::round(screenHeight * 0.15f), 50.0f, 90.0f);
}

// The anchor (and pivot) of each position: the face touches that edge or corner.
Vec2 Anchor(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            break;
    }
    return {0.5f, 0.5f};
}

}  // namespace

std::string BannerWidgetName(const AdSize& size) {
    if (size.fullWidth)
        return "BannerAdFullWidth";
    return "BannerAd" + std::to_string(size.width) + "x" + std::to_string(size.height);
}

GameObject& MakeBannerWidget(const AdSize& size, std::function<void()> onTap) {
    Engine::BuildScope build;
    GameObject& root = AdCanvas(BannerWidgetName(size), kBannerSortingOrder);
    Image& face = AdPanel(kFaceName, root.transform(), kAdFace);
    auto& button = face.gameObject().AddComponent<Button>();
    button.setTargetGraphic(&face);
    button.onClick.AddListener(std::move(onTap));
    // The 320 x 50 bar gets 24 and the 300 x 250 rectangle 30. A full-width size has a height of 0
    // here, as its real height is worked out at placing.
    const float fontSize = size.fullWidth || size.height < 100 ? 24.0f : 30.0f;
    Text& label = AdLabel("BannerAdLabel", face.transform(), "Advertisement", fontSize, kAdInk);
    label.fontStyle = FontStyle::Bold;
    return root;
}

void PlaceBannerWidget(GameObject& widget, const AdSize& size, AdPosition position) {
    Transform* face =
        widget.transform().childCount() > 0 ? widget.transform().GetChild(0) : nullptr;
    if (!face)
        return;
    RectTransform& rect = *face->gameObject().GetComponent<RectTransform>();
    const Vec2 anchor = Anchor(position);
    if (size.fullWidth) {
        const float height = FullWidthHeight(widget);
        // The anchors span the parent from left to right, so the width follows the screen, and the
        // zero width in the size delta below adds nothing to it.
        rect.SetRect({0, anchor.y}, {1, anchor.y});
        rect.setPivot({0.5f, anchor.y});
        rect.setAnchoredPosition({0, 0});
        rect.setSizeDelta({0, height});
        return;
    }
    // Using the anchor as pivot too keeps the whole face on screen: at TopRight, {1, 1}, a 320 x
    // 50 bar reaches 320 units left and 50 down from the corner.
    rect.PlaceAt(anchor, {0, 0}, {static_cast<float>(size.width), static_cast<float>(size.height)},
                 anchor);
}

}  // namespace rs::ads::detail
