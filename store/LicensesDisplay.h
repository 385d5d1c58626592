#pragma once
// One card of the licence screen: a licence's title, price and requirement,
// one line per good it unlocks, and its purchase button (bound to Buy). The
// button can be pressed only while the licence count meets the requirement
// and the licence is not bought yet.

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/OrderHandler.h"
#include "store/SmallDisplayer.h"

namespace rs {

class LicensesDisplay : public Behaviour {
  public:
    Ref<Text> title;
    Ref<Text> description;  // authored on the card; no logic writes it
    Ref<Text> Price_Text;
    Ref<Text> requriedLicenses_Text;
    Ref<Button> purchase;
    // The licence shown; shared with the order handler's list.
    std::shared_ptr<OrderHandler::Licenses> licenses;
    // One product line; the object it makes carries a SmallDisplayer.
    Template smallDisplayer;
    std::vector<Ref<SmallDisplayer>> SpawnedDisplayers;
    Ref<Transform> containner;

    static constexpr Color kRequirementMet{0, 1, 0, 1};
    static constexpr Color kRequirementMissing{1, 0, 0, 1};

    // Writes the card from its licence and lists the licence's goods afresh.
    void UpdateDisplay();
    // Buys the licence with store cash.
    void Buy();

  private:
    void SpawnProductLines();
};

}  // namespace rs
