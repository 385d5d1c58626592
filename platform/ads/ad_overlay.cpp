/*
 * Builds the advertisement's screen from code and then runs it as a small state machine with two
 * flags. Open wires the widgets and callbacks, Update counts down until Finish sets watched_, and
 * Close or OnDestroy sets closed_. Each flag is set before its callback runs, which keeps either
 * callback from being called a second time.
 */
#include "platform/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/ad_widgets.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/ui/rect_transform.h"

namespace rs::ads {

using detail::AdLabel;
using detail::AdPanel;

AdOverlay& AdOverlay::Open(float seconds, std::function<void()> onWatched,
                           std::function<void()> onClosed) {
    Engine::BuildScope build;
    GameObject& root = detail::AdCanvas(kName, detail::kOverlaySortingOrder);
    Transform& screen = root.transform();

    Image& backdrop = AdPanel("AdBackdrop", screen, detail::kAdBackdrop);
    backdrop.rectTransform()->Fill();

    Image& video = AdPanel("AdVideo", screen, detail::kAdFace);
    video.rectTransform()->PlaceAt({0.5f, 0.5f}, {0, 0}, {800, 450});
    Text& title = AdLabel("AdTitle", video.transform(), "Advertisement", 64, detail::kAdInk);
    title.fontStyle = FontStyle::Bold;

    GameObject& timer = CreateUiObject(kCountdownName, &screen);
    // Anchor and pivot are both the top left corner, so the offset puts the box 32 units in from
    // the left and 28 down.
    timer.GetComponent<RectTransform>()->PlaceAt({0, 1}, {32, -28}, {220, 64}, {0, 1});
    auto& countdownText = timer.AddComponent<Text>();
    countdownText.fontSize = 40;
    countdownText.color = Color::White();
    countdownText.alignment = TextAnchor::MiddleLeft;
    countdownText.raycastTarget = false;

    Image& face = AdPanel(kCloseButtonName, screen, detail::kAdAccent);
    face.rectTransform()->PlaceAt({1, 1}, {-24, -24}, {72, 72}, {1, 1});
    auto& close = face.gameObject().AddComponent<Button>();
    close.setTargetGraphic(&face);
    AdLabel(std::string(kCloseButtonName) + "Label", face.transform(), "X", 40, Color::White());

    auto& overlay = root.AddComponent<AdOverlay>();
    overlay.countdown = &countdownText;
    overlay.closeButton = &close;
    // A negative length counts as 0: the label starts at "0" and the first Update finishes the ad.
    overlay.secondsLeft_ = std::max(0.0f, seconds);
    overlay.onWatched_ = std::move(onWatched);
    overlay.onClosed_ = std::move(onClosed);
    Ref<AdOverlay> self = &overlay;
    close.onClick.AddListener([self] {
        if (self)
            self->Close();
    });
    overlay.ShowSecondsLeft();
    return overlay;
}

void AdOverlay::Update() {
    // Once watched, the overlay stays up with its countdown stopped until it is closed.
    if (watched_ || closed_)
        return;
    secondsLeft_ -= Time::unscaledDeltaTime();
    if (secondsLeft_ <= 0)
        Finish();
    ShowSecondsLeft();
}

void AdOverlay::Finish() {
    secondsLeft_ = 0;
    watched_ = true;
    if (onWatched_)
        onWatched_();
}

void AdOverlay::ShowSecondsLeft() {
    if (!countdown)
        return;
    // Rounding up keeps "0" away while time remains: 4.2 seconds show as "5" and 0.3 as "1". After
    // Finish the label is empty.
    countdown->setText(watched_ ? std::string()
                                : std::to_string(static_cast<int>(std::ceil(secondsLeft_))));
}

void AdOverlay::Close() {
    if (closed_)
        return;
    // Set ahead of the callback and of Destroy, so neither a nested Close nor the later OnDestroy
    // reports the closing again.
    closed_ = true;
    if (onClosed_)
        onClosed_();
    Destroy(gameObject());
}

// Taken away by anything but its button (the game shutting down), the ad
// still ends as closed, so whoever waits for it is not left waiting.
void AdOverlay::OnDestroy() {
    if (closed_)
        return;
    closed_ = true;
    if (onClosed_)
        onClosed_();
}

}  // namespace rs::ads
