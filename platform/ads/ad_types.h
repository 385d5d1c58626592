#pragma once
// The plain types of the mobile advertising SDK: requests, sizes, screen
// positions, errors, rewards, paid values, the adapters' states reported when
// the SDK has started, and the application's foreground/background state.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ui_event.h"

namespace rs::ads {

// The handlers an ad object calls, in the order they were added. Ad events
// always run on the main thread, at the end of a frame.
template <class... Args>
using AdEvent = UiEvent<Args...>;

// A plain request: the game asks for no targeting.
struct AdRequest {};

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in screen units of the banner layer (a 1280 x 720 reference
// screen). A full-width banner spans the screen and picks its own height.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    // The standard bar, 320 x 50.
    static constexpr AdSize Banner() { return {320, 50, false}; }
    // The medium rectangle, 300 x 250.
    static constexpr AdSize MediumRectangle() { return {300, 250, false}; }
    // As wide as the screen, with a height of its own between 50 and 90.
    static constexpr AdSize FullWidthAdaptive() { return {0, 0, true}; }

    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// The orientation an app-open ad is made for.
enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

// Why a load or a show failed.
struct AdError {
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;
    static constexpr int kNotReady = 4;
    static constexpr int kAlreadyShowing = 5;

    int code = 0;
    std::string message;
};

// What a rewarded video grants when it has been watched to the end.
struct Reward {
    std::string type = "Reward";
    double amount = 1;
};

// What an impression earned, in millionths of the currency.
struct AdValue {
    std::string currencyCode = "USD";
    int64_t value = 0;
};

enum class AdapterState { NotReady, Ready };

// One mediation adapter as the SDK found it when it started.
struct AdapterStatus {
    std::string name;
    std::string description;
    AdapterState initializationState = AdapterState::Ready;
};

struct InitializationStatus {
    std::vector<AdapterStatus> adapters;
};

// The application comes to the front or goes behind another one.
enum class AppState { Foreground, Background };

// "Foreground" or "Background".
const char* AppStateName(AppState state);

}  // namespace rs::ads
