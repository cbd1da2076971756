#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/dialogue/DialogueCommandListener.h"
#include "game/world/CharacterViewController.h"

// "character_face <Face>": the close-up plays its animator state "Face" + <Face> on layer 1, where
// the faces live (even if the base layer has a state of that name). Further words are ignored, and
// a command without a face does nothing.
class SetCharacterFaceCommandListener : public DialogueCommandListener {
public:
    static void Describe(TypeBuilder<SetCharacterFaceCommandListener>& type);
    // Serialized field.
    Handle<CharacterViewController> _characterViewController;

    std::string CommandString() const override { return "character_face"; }
    void PerformCommand(std::span<const std::string> parameters) override;
};
