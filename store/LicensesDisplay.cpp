/*
 * Draws a licence card from the shared licence record and the order handler's licence count, and
 * carries out the purchase. UpdateDisplay writes the texts and the button state, then makes the
 * product lines again. Buy checks the conditions itself, takes the cash, stores the new count and
 * the bought flag, and has the handler redraw the licence cards and remake the goods cards.
 */
#include "store/LicensesDisplay.h"

#include <algorithm>

#include "frame/MessageSystem.h"
#include "frame/game_stats.h"
#include "frame/pref_keys.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "store/GameStateHandler.h"

namespace rs {
namespace {

// Without an order handler the count is 0, so a licence requiring none still shows its requirement
// as met.
int LicenceCount() {
    OrderHandler* handler = OrderHandler::instance.get();
    return handler ? handler->licensesNum : 0;
}

}  // namespace

void LicensesDisplay::UpdateDisplay() {
    if (!licenses)
        return;
    const OrderHandler::Licenses& licence = *licenses;
    const bool requirementMet = LicenceCount() >= licence.requiredLicensesNum;
    const bool bought = licence.Purchased == 1;
    if (title)
        title->setText(licence.title);
    if (Price_Text)
        Price_Text->setText(FormatNumber(licence.price, "$0.00"));
    if (Text* requirement = requriedLicenses_Text.get()) {
        requirement->setText("Requried Licenses : " + std::to_string(licence.requiredLicensesNum));
        requirement->color = requirementMet ? kRequirementMet : kRequirementMissing;
    }
    if (Button* button = purchase.get()) {
        button->setInteractable(requirementMet && !bought);
        if (Text* label = button->gameObject().GetComponentInChildren<Text>(true))
            label->setText(bought ? "Purchased" : "Purchase");
    }
    SpawnProductLines();
}

void LicensesDisplay::SpawnProductLines() {
    for (const Ref<SmallDisplayer>& line : SpawnedDisplayers) {
        if (line)
            Destroy(line->gameObject());
    }
    SpawnedDisplayers.clear();
    // The old lines are already gone here, so a card without a line template lists nothing.
    if (!smallDisplayer)
        return;
    for (const auto& good : licenses->products.products) {
        GameObject& made = Instantiate(smallDisplayer, containner.get());
        auto* line = made.GetComponent<SmallDisplayer>();
        if (!line) {
            Log::Error("the licence card's product line template makes \"" + made.name() +
                       "\" without a SmallDisplayer; licence \"" + licenses->title +
                       "\" lists no goods");
            // The same template serves every good, so the first failure ends the listing.
            Destroy(made);
            return;
        }
        line->Spawn(good->Name, std::string(ContainerTypeName(good->requriedContainerType)));
        SpawnedDisplayers.emplace_back(line);
    }
}

void LicensesDisplay::Buy() {
    OrderHandler* handler = OrderHandler::instance.get();
    GameStateHandler* store = GameStateHandler::instance.get();
    if (!licenses || !handler || !store)
        return;
    OrderHandler::Licenses& licence = *licenses;
    // The button already refuses these; a second call in the same frame must
    // not charge for the licence again.
    if (licence.Purchased == 1 || handler->licensesNum < licence.requiredLicensesNum)
        return;
    // Cash equal to the price is enough.
    if (store->cash < licence.price) {
        ShowMessage("u don't have enough money");
        return;
    }
    store->ChangeCash(-static_cast<float>(licence.price));
    GameStats::Add(GameStats::StoreCashSpentOnLicences, licence.price);
    handler->UpdateDisplay_Licenses();
    const int licenceTotal = std::max(1, static_cast<int>(handler->licenses.size()));
    // With four licences, a requirement of 2 gives a count of 3, and a requirement of 4 is held at
    // 4. The minimum of 1 above keeps the clamp's bounds in order for an empty list.
    handler->licensesNum = std::clamp(licence.requiredLicensesNum + 1, 1, licenceTotal);
    // Written with the flag and the cash, not at the handler's next update: a
    // quit in between would keep the licence bought and its goods locked.
    Prefs::SetInt(Keys::LicensesNumber, handler->licensesNum);
    licence.Purchased = 1;
    licence.Save();
    handler->UpdateDisplay_Licenses();
    // Needs the new licensesNum, which decides how many licences' goods get cards.
    handler->ReCalulate();
    ShowMessage("New Products Avaiable for purchase");
}

}  // namespace rs
