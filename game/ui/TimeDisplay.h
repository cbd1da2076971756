#pragma once

#include <string>

#include "engine/core/Fwd.h"

#include "game/ui/VariableDisplay.h"
#include "game/variables/FloatVariable.h"

namespace Project::UI::VariableDisplays {

// Seconds as minutes and seconds, "m:ss", from the whole seconds (truncated toward zero): 125.7
// shows 2:05, 59.9 shows 0:59.
class TimeDisplay final : public VariableDisplay<float> {
public:
    static void Describe(TypeBuilder<TimeDisplay>& type) { type.Base<VariableDisplay<float>>(); }
    std::string FormatValueString(float newVal) const override;
};

}  // namespace Project::UI::VariableDisplays
