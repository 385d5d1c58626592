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

    void Awake() override;
    void Start() override;

    Routine TutorialStart();
    // Shows the cart hint while the tutorial is not finished, hides it after.
    void BuyToCart();

  private:
    static bool TutorialFinished();
};

}  // namespace rs
