#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/HandlerList.h"
#include "engine/data/SceneEvent.h"

#include "game/dialogue/DialogueBlockingCommandListener.h"

class EventObject;
class SceneLoader;

// "sign_contract" (blocking), optionally with "reopen_dialogue": hides the chat (`_dialogueParent`),
// loads the contract scene, raises `_onOpenContract` and holds the script until the contract-signed
// event is raised. Then, in this order, the script goes on (it may deliver its next line inside
// that call), the chat is shown again only with "reopen_dialogue", and the command stops listening:
// each command completes exactly once, with its own words.
//
// A listener destroyed while a contract is open stops listening; its dialogue stays where it is.
class SignContractCommandListener : public DialogueBlockingCommandListener {
public:
    static void Describe(TypeBuilder<SignContractCommandListener>& type);
    // Serialized fields.
    Handle<SceneLoader> _sceneLoader;
    EventObject* _contractSignedEvent = nullptr;
    Handle<GameObject> _dialogueParent;
    SceneEvent<> _onOpenContract;

    SignContractCommandListener() = default;
    SignContractCommandListener(const SignContractCommandListener& other);

    std::string CommandString() const override { return "sign_contract"; }
    void PerformCommand(std::span<const std::string> parameters, std::function<void()> onComplete) override;

protected:
    void OnDestroy() override;

private:
    // One open contract: the handler on the signed event and what it needs when it runs.
    struct Waiting {
        HandlerList<> handler;
        std::function<void()> onComplete;
        bool reopenDialogue = false;
    };

    static void OnSigned(const std::weak_ptr<Waiting>& waiting, EventObject* signedEvent,
                         Handle<GameObject> dialogueParent);

    std::vector<std::shared_ptr<Waiting>> _waiting;
};
