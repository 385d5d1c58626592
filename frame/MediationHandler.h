#pragma once
// The advertising handler that reward offers are shown through. Until the ad
// manager derives from it, no advertisement is ever loaded, so a request to
// show one does nothing and never grants its reward.

#include <functional>

#include "platform/game_object.h"

namespace rs {

class MediationHandler : public Behaviour {
  public:
    // Runs `onReward` once, when the viewer has watched the video to the end.
    virtual void ShowRewardedVideo(std::function<void()> onReward) { (void)onReward; }
};

}  // namespace rs
