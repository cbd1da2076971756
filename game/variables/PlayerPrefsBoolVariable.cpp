/*
 * Stores a bool in the engine preferences and keeps _value as the in-memory copy that the setter
 * compares against.
 */
#include "game/variables/PlayerPrefsBoolVariable.h"

#include "engine/data/EnginePrefs.h"
#include "engine/data/TypeBuilder.h"

// An asset named Sound2 gives PREFS_SOUND2; names differing only in the case of ASCII letters
// share one key.
std::string PlayerPrefsBoolVariable::Key() const {
    std::string key = "PREFS_" + Name();
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

bool PlayerPrefsBoolVariable::Value() const {
    return EnginePrefs::GetInt(Key(), _defaultValue ? 1 : -1) > 0;
}

void PlayerPrefsBoolVariable::SetValue(bool value) {
    if (value == _value) {
        return;
    }
    // Stored before the base setter runs, so that handlers it notifies read the new value from the
    // store.
    EnginePrefs::SetInt(Key(), value ? 1 : -1);
    BoolVariable::SetValue(value);
}

void PlayerPrefsBoolVariable::Reset() {
    EnginePrefs::DeleteKey(Key());
    // Must follow the deletion: with the key gone, Value() falls back to _defaultValue.
    _value = Value();
}

void PlayerPrefsBoolVariable::Describe(TypeBuilder<PlayerPrefsBoolVariable>& type) {
    type.Base<BoolVariable>().PACTUM_METHOD(Reset);
}
