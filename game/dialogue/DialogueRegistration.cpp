#include "game/dialogue/DialogueRegistration.h"

#include "engine/data/TypeRegistry.h"

#include "game/dialogue/YarnProgramVariable.h"

void RegisterDialogueTypes(TypeRegistry& registry) {
    registry.RegisterAsset<YarnProgramVariable>("YarnProgramVariable")
        .Field("_resetToDefaultValue", &YarnProgramVariable::_resetToDefaultValue)
        .Field("_defaultValue", &YarnProgramVariable::_defaultValue)
        .Field("_value", &YarnProgramVariable::_value);
}
