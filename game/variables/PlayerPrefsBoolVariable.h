#pragma once

#include <string>

#include "engine/core/Fwd.h"

#include "game/variables/BoolVariable.h"

// A bool setting kept in the engine's preferences (EnginePrefs) under "PREFS_" + the asset's name
// in upper case (ASCII letters), as an int: 1 for true, -1 for false; any stored value above 0
// reads true. Every read goes to the store; the setter compares with the in-memory value (so after
// the stores are erased, assigning the value held before writes nothing until the variable is
// enabled or reset again). Enabling loads the stored value without notifying, in place of the
// reset to the default.
class PlayerPrefsBoolVariable final : public BoolVariable {
public:
    static void Describe(TypeBuilder<PlayerPrefsBoolVariable>& type);
    bool Value() const override;
    void SetValue(bool value) override;

    // Forgets the stored value: the key is deleted and the in-memory value becomes the default,
    // without notifying.
    void Reset();

    std::string Key() const;

protected:
    void OnEnable() override { _value = Value(); }
};
