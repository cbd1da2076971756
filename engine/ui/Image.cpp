#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

float Image::fillAmount() const {
    // Also holds for a value that content wrote directly.
    return std::isnan(_fillAmount) ? 0.0f : std::clamp(_fillAmount, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
    // A NaN would stick; it reads as empty.
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}
