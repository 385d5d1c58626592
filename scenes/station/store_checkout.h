#pragma once
// The store's checkout: the counter's behaviour on the counter the store
// building made, the row its goods are laid out in, the payment terminal
// beside it, and their screens on the HUD, shown while the player stands
// behind the counter: the receipt on the left, and on the right the card
// keypad or the cash drawer of the payment being taken.

#include "platform/engine.h"
#include "scenes/station/station_parts.h"

namespace rs::station {

// Call after BuildStore, BuildHud and WireStoreHud.
void BuildStoreCheckout(const StationParts& parts);

// One line of the receipt, with its CounterCard wired.
Template ReceiptCardTemplate();
// What a shopper holds out to pay, each with its CashObject and a box to tap.
Template PaymentCardTemplate();
Template PaymentCashTemplate();

}  // namespace rs::station
