#include "store/PurchaseCard.h"

#include <algorithm>

#include "frame/scene_objects.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "store/Box.h"
#include "store/GameStateSaver.h"
#include "store/OrderHandler.h"
#include "store/StockHandler.h"

namespace rs {
float PurchaseCard::BoxPrice(const Product& product) {
    // At a price of 2.5 with 12 units, one box costs 30.
    return product.price * static_cast<float>(product.totalUnitsInShelf);
}

void PurchaseCard::CreateCard(const Product& ordered, float amount) {
    product = &ordered;
    totalAmount = amount;
    totalPrice = totalAmount * BoxPrice(ordered);
    Refresh();
}

void PurchaseCard::UpdateCard(float amount) {
    totalAmount += amount;
    totalPrice = product ? totalAmount * BoxPrice(*product) : 0;
    Refresh();
}

void PurchaseCard::Remove() {
    StockHandler* stock = StockHandler::instance.get();
    if (!stock || stock->start)
        return;
    // Lines already destroyed are dropped along with this one, and the cart is redrawn only after
    // that.
    std::erase_if(stock->purchaseCards,
                  [this](const Ref<PurchaseCard>& line) { return !line || line == this; });
    stock->UpdateDisplay();
    stock->timeRemaining -= StockHandler::kSecondsPerBox;
    Destroy(gameObject());
}

void PurchaseCard::Bought() {
    StockHandler* stock = StockHandler::instance.get();
    if (stock && product && (!stock->Box || !stock->BoxPoint)) {
        Log::Error("the store has no delivery box or no delivery point; the boxes of \"" +
                   product->Name + "\" are not dropped");
    } else if (stock && product) {
        const Vec3 at = stock->BoxPoint->position() + Vec3(0, StockHandler::kDropHeight, 0);
        const Quat turn = stock->BoxPoint->rotation();
        const int units = UnitPositionsIn(*product);
        GameStateSaver* saver = GameStateSaver::instance.get();
        for (int k = 0; static_cast<float>(k) < totalAmount; ++k) {
            GameObject& made = Instantiate(stock->Box, at, turn);
            if (auto* box = made.GetComponent<rs::Box>()) {
                box->productInHand = product;
                box->productTypeInHand = product->productType;
                box->itemsAvailable = units;
                // Saved as it is dropped: the delivery reaches the store file
                // in one frame, and a box still falling is not lost.
                if (saver)
                    saver->SetBox(*box);
            }
        }
    }
    // The line is on the stock screen, which is usually closed by the time the
    // countdown ends; the cart itself is always there to run its leaving.
    if (stock)
        stock->StartRoutine(LeaveCartAfterDelivery());
    else
        StartRoutine(LeaveCartAfterDelivery());
}

void PurchaseCard::Refresh() {
    SetText(title, product ? product->Name : "");
    SetText(totalAmount_t, ShortestFloat(totalAmount));
    // The figure after "boxes at": what one box costs, to the cent, so the
    // boxes times it make the line's price even for goods sold under a dollar.
    SetText(pricePerAmount_t, FormatNumber(product ? BoxPrice(*product) : 0.0f, "$0.00"));
    SetText(totalPrice_t, FormatNumber(totalPrice, "$0"));
}

Routine PurchaseCard::LeaveCartAfterDelivery() {
    const Ref<PurchaseCard> self = this;
    co_await EndOfFrame();
    if (!self)
        co_return;
    if (StockHandler* stock = StockHandler::instance.get()) {
        std::erase_if(stock->purchaseCards,
                      [this](const Ref<PurchaseCard>& line) { return !line || line == this; });
        stock->UpdateDisplay();
        stock->timeRemaining -= StockHandler::kSecondsPerBox;
    }
    if (OrderHandler* catalogue = OrderHandler::instance.get())
        catalogue->UpdateDisplay();
    Destroy(gameObject());
}

}  // namespace rs
