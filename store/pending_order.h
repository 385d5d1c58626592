#pragma once
// A stock order paid for and not yet delivered, kept in the store so that
// quitting during the countdown neither loses the boxes nor their price: the
// next start puts the same lines back in the cart and counts down what was
// left. The order is one text under "PendingOrder", each line a good named by
// its licence and its place in it ("G1.3x2": licence 1, good 3, two boxes) or
// a piece of furniture by its place in the furniture catalogue ("F0x1"),
// lines separated by ";"; the empty text means no order is under way.

#include <string>
#include <string_view>
#include <vector>

#include "store/Product.h"

namespace rs {

class OrderHandler;

struct PendingLine {
    const Product* product = nullptr;
    int boxes = 0;
};

// The order in its stored form; a line whose record the catalogues do not
// hold is left out with a warning.
std::string EncodePendingOrder(const std::vector<PendingLine>& lines,
                               const OrderHandler& catalogues);
// The lines of a stored order. A line that cannot be read, or names a record
// the catalogues no longer hold, is left out and described in `problems`.
std::vector<PendingLine> DecodePendingOrder(std::string_view stored, const OrderHandler& catalogues,
                                            std::vector<std::string>& problems);

}  // namespace rs
