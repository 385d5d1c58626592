#include "platform/ui/image.h"

#include <algorithm>

namespace rs {

void Image::setFillAmount(float amount) {
    fillAmount_ = amount >= 0 ? std::min(amount, 1.0f) : 0;  // NaN fails the test too
}

}  // namespace rs
