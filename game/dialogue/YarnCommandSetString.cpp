#include "game/dialogue/YarnCommandSetString.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

#include "game/dialogue/CommandWords.h"
#include "game/variables/StringVariable.h"

void YarnCommandSetString::SetString(std::span<const std::string> words) {
    if (_stringVariable == nullptr) {
        return;
    }
    std::string text = CommandWords::JoinWithTrailingSpace(words);
    Log::Info("Setting " + _stringVariable->Name() + " to " + text, this);
    if (text.empty()) {
        return;
    }
    text.pop_back();
    _stringVariable->SetValue(text);
}

void YarnCommandSetString::Describe(TypeBuilder<YarnCommandSetString>& type) {
    type.PACTUM_FIELD(_stringVariable);
}
