#pragma once
// What the office computer's one-time purchases (the basket, the barcode
// scanner) share with its own orders: the menu's task buttons by index, and
// their messages.

namespace rs {

// Indexes of the task chain's buttons on the computer's menu.
inline constexpr int kBasketOrderButton = 0;
inline constexpr int kScannerOrderButton = 1;
inline constexpr int kStockOrderButton = 2;
inline constexpr int kFuelOrderButton = 3;

// Hides the highlight marker of the menu's task button `index`.
void HideOrderMarker(int index);
// "Already Purchased" on the warning line, cleared after the HUD's usual delay.
void WarnAlreadyPurchased();

}  // namespace rs
