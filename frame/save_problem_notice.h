#pragma once
// Tells the player, on the message banner, when progress is not reaching the save file (a full
// disk, a save that cannot be read, another copy of the game holding it): a line in the log
// alone would let them play on, believing it saved.

#include <string>

#include "platform/game_object.h"

namespace rs {

class SaveProblemNotice : public Behaviour {
  public:
    // How often the banner says it again while the problem lasts.
    float repeatSeconds = 30;

    void Update() override;

    static std::string MessageFor(const std::string& problem);

  private:
    std::string shown_;
    float sinceShown_ = 0;
};

}  // namespace rs
