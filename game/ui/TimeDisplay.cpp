#include "game/ui/TimeDisplay.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Format.h"

namespace Project::UI::VariableDisplays {

std::string TimeDisplay::FormatValueString(float newVal) const {
    // Out-of-range values (infinities, NaN, beyond 32 bits) show as 0 rather than overflow.
    const float whole = std::trunc(newVal);
    const bool fits = std::isfinite(whole) && std::fabs(whole) < 2147483520.0f;
    const std::int32_t seconds = fits ? static_cast<std::int32_t>(whole) : 0;
    return Format("{0}:{1:00}", seconds / 60, seconds % 60);
}

}  // namespace Project::UI::VariableDisplays
