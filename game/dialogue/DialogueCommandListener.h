#pragma once

#include <span>
#include <string>

#include "engine/core/Component.h"

#include "game/variables/DialogueRunnerVariable.h"

// The base of components that answer one dialogue command and let the script go on as soon as they
// return. While enabled it keeps PerformCommand registered, under CommandString (read at each
// attachment and removal), on whatever runner `_dialogueRunner` publishes; it detaches when
// disabled. With no runner published nothing is attached, and the command then reaches the line
// view like any unanswered one.
class DialogueCommandListener : public Component {
public:
    // Serialized field.
    DialogueRunnerVariable* _dialogueRunner = nullptr;

    virtual std::string CommandString() const = 0;
    // The words after the command's name, in order (empty when there are none).
    virtual void PerformCommand(std::span<const std::string> parameters) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDialogueRunnerChanged(const Handle<Yarn::DialogueRunner>& oldValue,
                                 const Handle<Yarn::DialogueRunner>& newValue);
};
