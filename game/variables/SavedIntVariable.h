#pragma once

#include <string>

#include "engine/core/Fwd.h"

#include "game/variables/IntVariable.h"

// An int variable kept in SavePrefs under "PREFS_" + the asset's name (case kept). Every read
// goes to the store; a write of a new value is stored first and then notified through the base
// setter. Enabling loads the stored value (or the default) without notifying, in place of the
// reset to the default.
class SavedIntVariable final : public IntVariable {
public:
    static void Describe(TypeBuilder<SavedIntVariable>& type);
    int Value() const override;
    void SetValue(int value) override;

    // Stores 0 and notifies if the value was not already 0 (whatever the default is).
    void Reset() { SetValue(0); }

    std::string Key() const { return "PREFS_" + Name(); }

protected:
    void OnEnable() override { _value = Value(); }
};
