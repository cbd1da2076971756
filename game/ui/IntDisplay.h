/*
 * Supplies the int formatting for the shared variable display, which does the subscribing and the
 * text updates; digits are not grouped, so 1234567 shows as 1234567.
 */
#pragma once

#include <string>

#include "engine/core/Fwd.h"

#include "game/ui/VariableDisplay.h"
#include "game/variables/IntVariable.h"

namespace Project::UI::VariableDisplays {

// An int in plain decimal form.
class IntDisplay final : public VariableDisplay<int> {
public:
    static void Describe(TypeBuilder<IntDisplay>& type) { type.Base<VariableDisplay<int>>(); }
    std::string FormatValueString(int newVal) const override { return std::to_string(newVal); }
};

}  // namespace Project::UI::VariableDisplays
