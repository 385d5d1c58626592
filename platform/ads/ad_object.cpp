/*
 * Numbers the load requests of an ad object, so that an answer reaches LoadFinished only while the
 * object lives, is not destroyed and has asked for nothing newer.
 */
#include "platform/ads/ad_object.h"

namespace rs::ads {

void AdObject::Destroy() {
    destroyed_ = true;
    loaded_ = false;
}

void AdObject::RequestLoad(bool keepAlive) {
    const uint64_t request = ++latestRequest_;
    std::weak_ptr<AdObject> weak = weak_from_this();
    std::shared_ptr<AdObject> held = keepAlive ? shared_from_this() : nullptr;
    MobileAds::Current().RequestAd(unitId_,
                                   [weak, held, request](const std::optional<AdError>& error) {
                                       (void)held;  // only kept alive until answered
                                       std::shared_ptr<AdObject> ad = weak.lock();
                                       // After two quick loads numbered 1 and 2, the answer to 1
                                       // finds latestRequest_ at 2 and is dropped.
                                       if (!ad || ad->destroyed_ || ad->latestRequest_ != request)
                                           return;
                                       ad->LoadFinished(error);
                                   });
}

}  // namespace rs::ads
