/*
 * Backs an int variable with the saved store, falling back to its default.
 */
#include "game/variables/SavedIntVariable.h"

#include "engine/data/SavePrefs.h"
#include "engine/data/TypeBuilder.h"

int SavedIntVariable::Value() const {
    return SavePrefs::GetInt(Key(), _defaultValue);
}

void SavedIntVariable::SetValue(int value) {
    // Writing the default while the key is absent stores nothing.
    if (value == Value()) {
        return;
    }
    SavePrefs::SetInt(Key(), value);
    IntVariable::SetValue(value);
}

void SavedIntVariable::Describe(TypeBuilder<SavedIntVariable>& type) {
    type.Base<IntVariable>().PACTUM_METHOD(Reset);
}
