/*
 * Writes a command's words as one text to the objective label.
 */
#include "game/dialogue/SetObjectiveTextCommandListener.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"

#include "game/dialogue/CommandWords.h"

void SetObjectiveTextCommandListener::PerformCommand(std::span<const std::string> parameters) {
    Text* text = _text.Get();
    // Without words the label keeps its previous text rather than going blank.
    if (parameters.empty() || text == nullptr) {
        return;
    }
    text->SetText(CommandWords::Join(parameters));
}

void SetObjectiveTextCommandListener::Describe(TypeBuilder<SetObjectiveTextCommandListener>& type) {
    type.PACTUM_FIELD(_dialogueRunner).PACTUM_FIELD(_text);
}
