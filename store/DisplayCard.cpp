/*
 * Draws one product's order card and turns its buttons into cart changes. Add, Subtract and
 * AddAvailadle change the box count, refresh the stock handler's total and then redraw through
 * UpdateDisplay. The first add-to-cart also moves the tutorial on while its saved flag is not 1.
 */
#include "store/DisplayCard.h"

#include <algorithm>

#include "frame/MessageSystem.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "frame/scene_objects.h"
#include "platform/format.h"
#include "platform/prefs.h"
#include "store/PurchaseCard.h"
#include "store/StockHandler.h"

namespace rs {
namespace {

bool TutorialDone() {
    return SavedInt(Keys::TutorialShown) == 1;
}

void RefreshCartTotal() {
    if (StockHandler::instance)
        StockHandler::instance->UpdateDisplay();
}

}  // namespace

void DisplayCard::Start() {
    UpdateDisplay();
    if (TutorialDone())
        SetShown(PanelForTutorial, false);
}

void DisplayCard::UpdateDisplay() {
    // Subtract can take the count to 0, and this brings it back to 1. It comes before the product
    // test, so a card without a product keeps the rule too.
    current_Order = std::max(current_Order, 1);
    SetText(current_Order_Text, ToString(current_Order));
    if (!product)
        return;
    SetText(Description, product->Description);
    if (image)
        image->sprite = product->Icon;
    SetText(unit_total_Text, ToString(product->totalUnitsInShelf));
    SetText(unit_price_Text, FormatNumber(product->price, "$0.00"));
    // A box priced at 4 with 3 boxes chosen shows $12.00.
    SetText(total_price_Text,
            FormatNumber(PurchaseCard::BoxPrice(*product) * static_cast<float>(current_Order),
                         "$0.00"));
}

void DisplayCard::Add() {
    ++current_Order;
    RefreshCartTotal();
    UpdateDisplay();
}

void DisplayCard::Subtract() {
    --current_Order;
    RefreshCartTotal();
    UpdateDisplay();
}

void DisplayCard::AddAvailadle() {
    if (current_Order <= 0 || !product)
        return;
    if (StockHandler::instance)
        StockHandler::instance->AddToCart(*product, current_Order);
    // The boxes are in the cart now, so the choice starts over at one.
    current_Order = 1;
    RefreshCartTotal();
    UpdateDisplay();
    if (!TutorialDone()) {
        SetShown(PanelForTutorial, false);
        if (MessageSystem::instance)
            SetShown(MessageSystem::instance->PAnelForTutorial, true);
    }
}

}  // namespace rs
