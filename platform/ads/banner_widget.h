#pragma once
// What a banner looks like on screen: a face saying "Advertisement" on a
// canvas of its own (above the game's screens, below a full-screen ad), kept
// across scene loads. Only platform/ads uses it.

#include <functional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/game_object.h"

namespace rs::ads::detail {

// The root object's name: "BannerAd320x50", "BannerAd300x250", "BannerAdFullWidth".
std::string BannerWidgetName(const AdSize& size);

// `onTap` runs when the player taps the banner.
GameObject& MakeBannerWidget(const AdSize& size, std::function<void()> onTap);
// Puts the face at a screen position, sized for the screen it is on.
void PlaceBannerWidget(GameObject& widget, const AdSize& size, AdPosition position);

}  // namespace rs::ads::detail
