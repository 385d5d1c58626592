// A rewarded offer with no video to show says so on the offer, and offers
// the video again once one has loaded: the paint pack's prompt on the real
// station, with the stand-in network off, empty or still loading.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/RewardedOffer.h"
#include "decoration/WallsPaintHandler_Gas.h"
#include "frame/pref_keys.h"
#include "platform/ads/connectivity.h"
#include "platform/ads/mobile_ads.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

struct Unavailable {
    const char* name;
    std::function<void()> before, after;  // what keeps the video away, and what ends it
};

class RewardedOfferTest : public StationTest, public ::testing::WithParamInterface<Unavailable> {
  protected:
    std::string offer() {
        return object("PaintRewardWatchBtn").GetComponentInChildren<Text>(true)->text();
    }
};

TEST_P(RewardedOfferTest, says_no_video_is_available_and_offers_it_again_once_one_loads) {
    Prefs::SetInt(Keys::FirstAnimation, 1);
    GetParam().before();
    start();
    WallsPaintHandler_Gas::instance->PaintUnlockPack(0);
    runFor(3);  // longer than the SDK's start and a load
    EXPECT_EQ(offer(), RewardedOffer::kNoVideo);

    GetParam().after();
    runFor(RewardedOffer::kAskAgainSeconds + 2);
    EXPECT_EQ(offer(), "Watch Video");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RewardedOfferTest,
    ::testing::Values(
        Unavailable{
            "offline_at_start", [] { SetInternetReachability(NetworkReachability::NotReachable); },
            [] { SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork); }},
        Unavailable{"out_of_inventory", [] { ads::MobileAds::Current().SetInventory(false); },
                    [] { ads::MobileAds::Current().SetInventory(true); }},
        Unavailable{"still_loading", [] { ads::MobileAds::Current().settings().loadSeconds = 6; },
                    [] {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The forecourt's own offers answer the same way: the pump's short-tank
// panel and the shop's out-of-stock panel, each shown as its game shows it.
TEST_F(StationTest, the_pump_and_the_shop_offers_say_no_video_is_available_and_offer_it_again) {
    Prefs::SetInt(Keys::FirstAnimation, 1);
    SetInternetReachability(NetworkReachability::NotReachable);
    start();
    struct Offer {
        const char* panel;
        const char* button;
    };
    const Offer offers[] = {{"PetrolRewardVideoPannel", "PetrolWatchAdBtn"},
                            {"RewardVideoPannel", "StockWatchAdBtn"}};
    auto caption = [&](const Offer& offer) {
        return object(offer.button).GetComponentInChildren<Text>(true)->text();
    };
    for (const Offer& offer : offers)
        object(offer.panel).SetActive(true);
    runFor(3);
    for (const Offer& offer : offers)
        EXPECT_EQ(caption(offer), RewardedOffer::kNoVideo) << offer.button;

    SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    runFor(RewardedOffer::kAskAgainSeconds + 2);
    for (const Offer& offer : offers)
        EXPECT_EQ(caption(offer), "Watch") << offer.button;
}

}  // namespace
}  // namespace rs
