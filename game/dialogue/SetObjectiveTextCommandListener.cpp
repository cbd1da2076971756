#include "game/dialogue/SetObjectiveTextCommandListener.h"

#include "engine/ui/Text.h"

#include "game/dialogue/CommandWords.h"

void SetObjectiveTextCommandListener::PerformCommand(std::span<const std::string> parameters) {
    Text* text = _text.Get();
    if (parameters.empty() || text == nullptr) {
        return;
    }
    text->SetText(CommandWords::Join(parameters));
}
