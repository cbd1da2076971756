/*
 * Stores a command's words as one text in a shared variable, logging them on the way.
 */
#include "game/dialogue/YarnCommandSetString.h"

#include "engine/data/TypeBuilder.h"

#include "game/dialogue/CommandWords.h"
#include "game/variables/StringVariable.h"

void YarnCommandSetString::SetString(std::span<const std::string> words) {
    if (_stringVariable == nullptr) {
        return;
    }
    // An empty result means there is nothing to set, and the variable keeps its value.
    if (std::optional<std::string> text = CommandWords::LogSetting(this, _stringVariable->Name(), words)) {
        _stringVariable->SetValue(*text);
    }
}

void YarnCommandSetString::Describe(TypeBuilder<YarnCommandSetString>& type) {
    type.PACTUM_FIELD(_stringVariable);
}
