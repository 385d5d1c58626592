#include "store/SectionDisplayCard.h"

#include <algorithm>
#include <string>

#include "frame/MessageSystem.h"
#include "frame/game_stats.h"
#include "platform/format.h"
#include "store/GameStateHandler.h"
#include "store/SectionHandler.h"

namespace rs {
namespace {

int ShopLevel() {
    GameStateHandler* store = GameStateHandler::instance.get();
    return store ? store->shoplevel : 0;
}

int CurrentSection() {
    SectionHandler* handler = SectionHandler::instance.get();
    return handler ? handler->currentSections : 0;
}

// A requirement line, shown only for a stage that has the requirement.
void ShowRequirement(const Ref<Text>& line, const std::string& label, int needed, bool met) {
    Text* text = line.get();
    if (!text)
        return;
    text->gameObject().SetActive(needed > 0);
    text->setText(label + std::to_string(needed));
    text->color =
        met ? SectionDisplayCard::kRequirementMet : SectionDisplayCard::kRequirementMissing;
}

bool Buyable(const Section& section) {
    return CurrentSection() >= section.requriedSectionLevel &&
           ShopLevel() >= section.requriedShopLevel && section.Purchased != 1;
}

}  // namespace

void SectionDisplayCard::UpdateDisplay() {
    const Section* section = data.get();
    if (!section)
        return;
    if (title)
        title->setText(section->title);
    if (description)
        description->setText("Expands Your Shop By A Bit");
    if (Price_Text)
        Price_Text->setText(FormatNumber(section->price, "$0.00"));
    ShowRequirement(requriedShopLevel_Text, "Requried Shop Level : ", section->requriedShopLevel,
                    ShopLevel() >= section->requriedShopLevel);
    ShowRequirement(requriedSectionLevel_Text, "Requried Section : ", section->requriedSectionLevel,
                    CurrentSection() >= section->requriedSectionLevel);
    if (Button* button = purchase.get()) {
        button->setInteractable(Buyable(*section));
        if (Text* label = button->gameObject().GetComponentInChildren<Text>(true))
            label->setText(section->Purchased == 1 ? "Purchased" : "Purchase");
    }
}

void SectionDisplayCard::Buy() {
    Section* section = data.get();
    SectionHandler* handler = SectionHandler::instance.get();
    GameStateHandler* store = GameStateHandler::instance.get();
    // The button already refuses these; a second call in the same frame must
    // not charge for the stage again.
    if (!section || !handler || !store || !Buyable(*section))
        return;
    if (store->cash < section->price) {
        ShowMessage("u don't have enough money");
        return;
    }
    section->Purchased = 1;
    section->Save();
    store->ChangeCash(-static_cast<float>(section->price));
    GameStats::Add(GameStats::StoreCashSpentOnSections, section->price);
    handler->UpdateDisplay();
    const int last = std::max(1, static_cast<int>(handler->Sections.size()) - 1);
    handler->currentSections = std::clamp(handler->IndexOf(section), 1, last);
    // Stored and shown now rather than after the frame's updates, so the new
    // stage reaches the store file with its flag and its price.
    handler->StoreCurrentSection();
    ShowMessage("Space Added To Shop");
}

}  // namespace rs
