#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/dialogue/DialogueCommandListener.h"
#include "game/world/CharacterViewController.h"

// "animate_character <Trigger>": sets that trigger on the close-up's animator. Further words are
// ignored, and a command without a trigger does nothing.
class TriggerCharacterAnimatorCommandListener : public DialogueCommandListener {
public:
    static void Describe(TypeBuilder<TriggerCharacterAnimatorCommandListener>& type);
    // Serialized field.
    Handle<CharacterViewController> _characterViewController;

    std::string CommandString() const override { return "animate_character"; }
    void PerformCommand(std::span<const std::string> parameters) override;
};
