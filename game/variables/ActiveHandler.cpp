/*
 * Turns each bool change into a show or hide routine on the object, with _coroutine holding the
 * latest one so the next change can stop it.
 */
#include "game/variables/ActiveHandler.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"

void ActiveHandler::Describe(TypeBuilder<ActiveHandler>& type) {
    type.Base<ReferenceBehaviour<bool, BoolVariable, BoolReference>>()
        .PACTUM_FIELD(_showAnimation)
        .PACTUM_FIELD(_hideAnimation);
}

void ActiveHandler::OnValueChanged(bool oldValue, bool newValue) {
    // A hide left running would still reach its SetActive(false) and switch off an object that was
    // just shown.
    if (_coroutine.IsRunning()) {
        StopRoutine(_coroutine);
    }
    if (newValue) {
        // A routine cannot run on an inactive object, so activation comes before StartRoutine and
        // not only inside ShowAsync.
        gameObject().SetActive(true);
        _coroutine = StartRoutine(*this, ShowAsync());
    } else if (oldValue && gameObject().activeInHierarchy()) {
        _coroutine = StartRoutine(*this, HideAsync());
    } else {
        // Hidden from the start, or not in the active hierarchy (a routine could not run there).
        gameObject().SetActive(false);
    }
}

Routine ActiveHandler::ShowAsync(HandlerList<> onFinish) {
    gameObject().SetActive(true);
    co_await _showAnimation.Play();
    onFinish.Invoke();
}

Routine ActiveHandler::HideAsync(HandlerList<> onFinish) {
    co_await _hideAnimation.Play();
    gameObject().SetActive(false);
    onFinish.Invoke();
}
