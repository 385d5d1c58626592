#pragma once
// The store's first-time hints. When the scene starts for a player who has
// not finished them, the hint panels are shown one after another, each for
// `panelDisplayDuration` seconds; when the last has gone (or the player has
// made the first stock purchase, which marks the tutorial as seen) the key
// "TutorialShown" is 1 and they never come back. Leaving before the end starts
// them over next time.
//
// It also owns the tutorial's guide line (`navmeshPath`), which the stock
// order and the first box point at where the player should go.
//
// Where the store shares its scene with the forecourt, the hints wait for
// the player's first steps inside (`hintsWaitForVisit`, then BeginHints);
// the handler, its guide line and its cart hint work from the start, so an
// order made on the forecourt is led to its boxes.

#include <vector>

#include "frame/pref_keys.h"
#include "platform/game_object.h"
#include "platform/routine.h"
#include "store/StoreGuideLine.h"

namespace rs {

class TutorialHandler : public Behaviour {
  public:
    static inline Ref<TutorialHandler> instance;

    // How many panels a first purchase hides at once (the ordering hints).
    static constexpr int kPanelsHiddenByPurchase = 2;

    std::vector<Ref<GameObject>> tutorialpanels;
    Ref<GameObject> cartTutorialGO;
    static constexpr const char* TutorialShownKey = Keys::TutorialShown;
    float panelDisplayDuration = 10;
    Ref<StoreGuideLine> navmeshPath;
    // The hints start with BeginHints rather than when the scene starts.
    bool hintsWaitForVisit = false;

    void Awake() override;
    void Start() override;

    // Hides what a finished tutorial no longer needs and starts the hints
    // unless they were seen. Runs once; later calls do nothing.
    void BeginHints();

    Routine TutorialStart();
    // Shows the cart hint while the tutorial is not finished, hides it after.
    void BuyToCart();

  private:
    static bool TutorialFinished();

    bool hintsBegun_ = false;
};

}  // namespace rs
