/*
 * Builds a fixed stack of message lines on the HUD and hands their texts to the WhyTheyLeftFeed
 * behaviour on the same panel. Each line is a tinted band with a text filling it, and starts empty
 * and hidden. Nothing is created per message here: the lines are made once, top to bottom.
 */
#include "scenes/station/why_they_left_feed.h"

#include <string>

#include "frame/WhyTheyLeftFeed.h"
#include "scenes/station/hud_layout.h"
#include "scenes/station/ui_kit.h"

namespace rs::station {
namespace {

constexpr int kLines = 3;
constexpr float kLineHeight = 32;
constexpr float kLineGap = 4;
constexpr Color kLineBand{0.25f, 0.04f, 0.04f, 0.72f};
constexpr Color kLineText = Color::FromBytes(255, 225, 200);

}  // namespace

void BuildWhyTheyLeftFeed(Transform& hud) {
    // Anchor, position, width and pivot come from the HUD layout, but the height follows the line
    // count: 3 * (32 + 4) = 108.
    GameObject& root = UiPanel("WhyTheyLeftFeed", &hud,
                               {hud::kLeaveFeed.anchor,
                                hud::kLeaveFeed.position,
                                {hud::kLeaveFeed.size.x, kLines * (kLineHeight + kLineGap)},
                                hud::kLeaveFeed.pivot});
    auto& feed = root.AddComponent<WhyTheyLeftFeed>();
    for (int i = 0; i < kLines; ++i) {
        const std::string name = "WhyTheyLeftLine" + std::to_string(i);
        // Bands hang from the panel's top edge by their own top edge, at y = 0, -36 and -72.
        const float y = -i * (kLineHeight + kLineGap);
        // The band hugs the middle; the text inside shrinks to fit a long reason.
        Image& band = UiImage(name, &root.transform(),
                              {{0.5f, 1}, {0, y}, {hud::kLeaveFeed.size.x, kLineHeight}, {0.5f, 1}},
                              kLineBand);
        Text& words = UiLabel(name + "Text", &band.transform(), "", 22, kLineText);
        words.resizeTextForBestFit = true;
        words.resizeTextMinSize = 14;
        words.resizeTextMaxSize = 22;
        // The feed is given the text, not the band, so the band to show or hide is the text's
        // parent.
        feed.Lines.emplace_back(&words);
        band.gameObject().SetActive(false);
    }
}

}  // namespace rs::station
