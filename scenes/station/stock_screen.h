#pragma once
// The store's stock ordering screen, the button on the HUD that opens it,
// and the stock handler that runs the cart and its delivery.

#include "scenes/station/station_parts.h"

namespace rs::station {

// Puts the stock handler beside the store's managers (made by BuildStore),
// builds the ordering screen and its "Stock" button on the HUD, hands the
// order handler the catalogue card template and the card lists, and gives
// the store saver the delivery box. Call after BuildStore, BuildHud and
// WireStoreHud (its button sits beside the licence button).
void WireStockScreen(const StationParts& parts);

// One catalogue card of the stock screen, with its DisplayCard wired.
Template StockCardTemplate();
// One line of the cart, with its PurchaseCard wired.
Template CartLineTemplate();

}  // namespace rs::station
