#pragma once
// An offer of a rewarded video that answers: while no video is ready (the
// network was off, had nothing to show, or is still loading one) its caption
// says so instead of offering what a tap could not give, and while the
// offer is on screen the ad manager is asked again every few seconds, so the
// offer comes back once a video has loaded. The request itself is the
// manager's: it goes ahead only when the internet can be reached and no load
// is under way.

#include <string>

#include "frame/MediationHandler.h"
#include "platform/behaviour.h"
#include "platform/ui/text.h"

namespace rs {

class RewardedOffer : public Behaviour {
  public:
    static constexpr const char* kNoVideo = "No video available right now";
    static constexpr double kAskAgainSeconds = 5;

    // The offer's words, shown while a video is ready.
    Ref<Text> caption;
    std::string offer;

    void Start() override;
    void Update() override;

  private:
    Ref<MediationHandler> mediationHandler;
    double askedAt_ = -1e9;
};

// Makes the caption an offer that answers, with the words it shows now.
void AnswerWhenNoVideo(Text& caption);

}  // namespace rs
