#pragma once

#include <string>
#include <string_view>

#include "engine/core/Fwd.h"
#include "engine/core/HandlerList.h"
#include "engine/dialogue/VariableStorageBehaviour.h"

// The storage the dialogue runner keeps script variables in: every write goes at once to SavePrefs,
// so script variables outlive the dialogue and the run of the game and are shared by every
// dialogue. For a variable named N (as the runner passes it, '$' included):
//   "YARN_VARIABLE_TYPE_" + N   string: the kind's name ("Number", "String", "Bool", "Variable", "Null")
//   "YARN_VARIABLE_" + N        float for a number, bool for a truth value, text for every other kind
// Both keys are written together; nothing else is stored, and there is no list of known variables.
//
// Values the game could not use are refused with a warning, and the variable keeps what it held: a
// number that is NaN or infinite (a script's 0 / 0), which would travel on into curves, fills and
// the evil meter, and a text longer than kMaxTextBytes, which would grow the saved prefs past what
// a save may hold and make every later save fail. A stored number read back NaN or infinite (a
// tampered save) reads as 0.
//
// Reading a variable never written gives the number 0 and writes nothing. A kind text that names no
// kind reads as "Number". ResetToDefaults keeps every stored value: only deleting all saved data
// clears script variables.
class CustomVariableStorage : public Yarn::VariableStorageBehaviour {
public:
    static void Describe(TypeBuilder<CustomVariableStorage>& type);
    // Raised after every SetValue, once both keys are written, with the variable's name. A raise
    // works on the list as it was when it began, so handlers may come and go meanwhile.
    HandlerList<const std::string&> EventValueChanged;

    Yarn::Value GetValue(std::string_view variableName) const override;
    void SetValue(std::string_view variableName, const Yarn::Value& value) override;
    void ResetToDefaults() override {}

    // The longest text a script variable holds (the game's texts are names and short phrases).
    static constexpr std::size_t kMaxTextBytes = 64u << 10;

    static std::string TypeKey(std::string_view variableName);
    static std::string ValueKey(std::string_view variableName);
};
