/*
 * Supplies the string formatting for the shared variable display; the text is handed over
 * unchanged, so any markup tags in it reach the text component as well.
 */
#pragma once

#include <string>

#include "engine/core/Fwd.h"

#include "game/ui/VariableDisplay.h"
#include "game/variables/StringVariable.h"

namespace Project::UI::VariableDisplays {

// A string as it is.
class StringDisplay final : public VariableDisplay<std::string> {
public:
    static void Describe(TypeBuilder<StringDisplay>& type) { type.Base<VariableDisplay<std::string>>(); }
    std::string FormatValueString(const std::string& newVal) const override { return newVal; }
};

}  // namespace Project::UI::VariableDisplays
