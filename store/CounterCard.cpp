/*
 * Adds one scanned unit to a receipt line and rewrites its texts; the second unit at 1.25 shows 2
 * and $2.50.
 */
#include "store/CounterCard.h"

#include "frame/scene_objects.h"
#include "platform/format.h"

namespace rs {

void CounterCard::CreateCard(const Product& good, Customer& c) {
    pd = &good;
    customer = &c;
    ++_totalAmount;
    SetText(t_title, good.Name);
    SetText(t_totalAmount, ToString(_totalAmount));
    SetText(t_totalPrice, FormatNumber(good.profit * static_cast<float>(_totalAmount), "$0.00"));
}

}  // namespace rs
