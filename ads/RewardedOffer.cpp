/*
 * Polls the ad manager on each update, swaps the caption between the offer and the no-video text,
 * and spaces out the load requests.
 */
#include "ads/RewardedOffer.h"

#include "platform/engine.h"
#include "platform/time.h"

namespace rs {

void RewardedOffer::Start() {
    mediationHandler = FindObjectOfType<MediationHandler>();
    Update();
}

void RewardedOffer::Update() {
    MediationHandler* handler = mediationHandler.get();
    const bool ready = handler && handler->IsRewardedAdReady();
    if (caption)
        caption->setText(ready ? offer : kNoVideo);
    // Unscaled: an offer on a paused screen asks too.
    const double now = Time::unscaledTimeAsDouble();
    // askedAt_ starts at -1e9, so the first update without a video asks at once; after asking at
    // 12.0 the next request waits until 17.0.
    if (ready || !handler || now - askedAt_ < kAskAgainSeconds)
        return;
    askedAt_ = now;
    handler->LoadRewardedVideo();
}

void AnswerWhenNoVideo(Text& caption) {
    auto& offer = caption.gameObject().AddComponent<RewardedOffer>();
    offer.caption = &caption;
    offer.offer = caption.text();
}

}  // namespace rs
