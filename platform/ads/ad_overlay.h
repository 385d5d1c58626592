#pragma once
// The full-screen advertisement of the stand-in: a screen over everything
// with "Advertisement", a countdown of the seconds left and a close button.
//
// The countdown runs on unscaled time, so it goes on while the game stands
// still; the overlay itself pauses nothing. When it reaches zero the ad has
// been watched to the end (`onWatched`, once). The close button may be
// pressed at any moment; closing, or the overlay going away any other way,
// calls `onClosed` once. The overlay stays across scene loads and takes every
// tap while it is up.

#include <functional>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace rs::ads {

class AdOverlay : public Behaviour {
  public:
    // Object names, for scripted runs and tests.
    static constexpr const char* kName = "Advertisement";
    static constexpr const char* kCountdownName = "AdCountdown";
    static constexpr const char* kCloseButtonName = "AdCloseBtn";

    static AdOverlay& Open(float seconds, std::function<void()> onWatched,
                           std::function<void()> onClosed);

    Ref<Text> countdown;
    Ref<Button> closeButton;

    float secondsLeft() const { return secondsLeft_; }
    bool watched() const { return watched_; }
    bool closed() const { return closed_; }

    // What the close button does.
    void Close();

    void Update() override;
    void OnDestroy() override;

  private:
    void ShowSecondsLeft();
    void Finish();

    float secondsLeft_ = 0;
    bool watched_ = false;
    bool closed_ = false;
    std::function<void()> onWatched_;
    std::function<void()> onClosed_;
};

}  // namespace rs::ads
