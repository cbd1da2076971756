/*
 * Opens a contract on a script command and keeps the script's continuation until a shared event
 * reports the signature. PerformCommand stores the continuation in a Waiting and adds a handler to
 * the event; OnSigned runs it and removes the handler. The list owns each Waiting and the handler
 * holds it weakly, so nothing runs after OnDestroy has emptied the list.
 */
#include "game/dialogue/SignContractCommandListener.h"

#include <algorithm>

#include "engine/data/TypeBuilder.h"

#include "game/scenes/SceneLoader.h"
#include "game/variables/EventObject.h"

// `_waiting` is left out, so a copy never shares the original's open contracts.
SignContractCommandListener::SignContractCommandListener(const SignContractCommandListener& other)
    : DialogueBlockingCommandListener(other),
      _sceneLoader(other._sceneLoader),
      _contractSignedEvent(other._contractSignedEvent),
      _dialogueParent(other._dialogueParent),
      _onOpenContract(other._onOpenContract) {}

void SignContractCommandListener::PerformCommand(std::span<const std::string> parameters,
                                                 std::function<void()> onComplete) {
    if (SceneLoader* loader = _sceneLoader.Get()) {
        loader->Load();
    }
    if (GameObject* parent = _dialogueParent.Get()) {
        parent->SetActive(false);
    }
    _onOpenContract.Invoke();
    if (_contractSignedEvent == nullptr) {
        return;  // nothing can sign: the script stays where it is
    }
    // Finished entries are dropped here because the static OnSigned cannot reach the list.
    std::erase_if(_waiting, [](const std::shared_ptr<Waiting>& done) { return !done->onComplete; });
    auto waiting = std::make_shared<Waiting>();
    waiting->onComplete = std::move(onComplete);
    waiting->reopenDialogue = !parameters.empty() && parameters[0] == "reopen_dialogue";
    // The handler is stored inside the Waiting it refers to; a shared pointer here would form a
    // cycle and keep both alive.
    waiting->handler =
        HandlerList<>([weak = std::weak_ptr<Waiting>(waiting), signedEvent = _contractSignedEvent,
                       parent = _dialogueParent] { OnSigned(weak, signedEvent, parent); });
    _contractSignedEvent->Event += waiting->handler;
    _waiting.push_back(std::move(waiting));
}

// Static, and reaching the listener's state only through `waiting`: the listener may be gone.
void SignContractCommandListener::OnSigned(const std::weak_ptr<Waiting>& waiting, EventObject* signedEvent,
                                           Handle<GameObject> dialogueParent) {
    std::shared_ptr<Waiting> state = waiting.lock();
    if (state == nullptr || !state->onComplete) {
        return;
    }
    std::function<void()> onComplete = std::move(state->onComplete);
    // Emptied before the call, so an event raised again from inside the continuation returns
    // early. The explicit null is needed because a moved-from function has no guaranteed state.
    state->onComplete = nullptr;
    onComplete();
    if (state->reopenDialogue) {
        if (GameObject* parent = dialogueParent.Get()) {
            parent->SetActive(true);
        }
    }
    // `state` keeps the handler alive to this point even if the continuation destroyed the
    // listener.
    signedEvent->Event -= state->handler;
}

void SignContractCommandListener::OnDestroy() {
    for (const std::shared_ptr<Waiting>& waiting : _waiting) {
        if (waiting->onComplete && _contractSignedEvent != nullptr) {
            _contractSignedEvent->Event -= waiting->handler;
        }
    }
    _waiting.clear();
}

void SignContractCommandListener::Describe(TypeBuilder<SignContractCommandListener>& type) {
    type.PACTUM_FIELD(_dialogueRunner)
        .PACTUM_FIELD(_sceneLoader)
        .PACTUM_FIELD(_contractSignedEvent)
        .PACTUM_FIELD(_dialogueParent)
        .PACTUM_FIELD(_onOpenContract);
}
