#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/dialogue/DialogueCommandListener.h"

class Text;

// "set_objective <words...>": the objective label shows the words joined by single spaces. A
// command without words does nothing.
class SetObjectiveTextCommandListener : public DialogueCommandListener {
public:
    static void Describe(TypeBuilder<SetObjectiveTextCommandListener>& type);
    // Serialized field.
    Handle<Text> _text;

    std::string CommandString() const override { return "set_objective"; }
    void PerformCommand(std::span<const std::string> parameters) override;
};
