#pragma once
// One card of the expansion screen: a stage's title, price and requirements,
// and its purchase button (bound to Buy). A requirement is shown only when
// the stage has one. The button can be pressed only while the shop level and
// the current stage meet the requirements and the stage is not bought yet.

#include "platform/color.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "store/Section.h"

namespace rs {

class SectionDisplayCard : public Behaviour {
  public:
    Ref<Text> title;
    Ref<Text> description;
    Ref<Text> Price_Text;
    Ref<Text> requriedShopLevel_Text;
    Ref<Text> requriedSectionLevel_Text;
    Ref<Button> purchase;
    // The stage shown.
    Ref<Section> data;

    static constexpr Color kRequirementMet{0, 1, 0, 1};
    static constexpr Color kRequirementMissing{1, 0, 0, 1};

    // Writes the card from its stage, the shop level and the current stage.
    void UpdateDisplay();
    // Buys the stage with store cash; it becomes the current one at once.
    void Buy();
};

}  // namespace rs
