/*
 * Turns changes of a bool into show and hide routines on its own object, with at most one started
 * from here running at a time.
 */
#include "game/variables/ActiveHandler.h"

#include "engine/core/GameObject.h"

void ActiveHandler::RemapReferences(const ObjectRemap& remap) {
    ReferenceBehaviour::RemapReferences(remap);
    _showAnimation.RemapReferences(remap);
    _hideAnimation.RemapReferences(remap);
}

void ActiveHandler::OnValueChanged(bool oldValue, bool newValue) {
    if (_coroutine.IsRunning()) {
        // A hide left running would later deactivate the object that the new value has just shown.
        StopRoutine(_coroutine);
    }
    if (newValue) {
        // The object must be active before the routine starts on it. ShowAsync activates it again
        // for callers that use it directly.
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
