#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/core/Component.h"

#include "game/variables/DialogueRunnerVariable.h"

// The base of components that answer one dialogue command and hold the script until they call the
// completion: the same attachment as DialogueCommandListener, as a blocking handler.
class DialogueBlockingCommandListener : public Component {
public:
    // Serialized field.
    DialogueRunnerVariable* _dialogueRunner = nullptr;

    virtual std::string CommandString() const = 0;
    // Starts the command; the script stays stopped until `onComplete` is called, which an
    // implementation must do exactly once.
    virtual void PerformCommand(std::span<const std::string> parameters,
                                std::function<void()> onComplete) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDialogueRunnerChanged(const Handle<Yarn::DialogueRunner>& oldValue,
                                 const Handle<Yarn::DialogueRunner>& newValue);
};
