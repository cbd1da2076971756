/*
 * Adds a handler to the event object's list on enable and takes the same one off on disable; a
 * null event object is skipped in both.
 */
#include "game/variables/EventSubscriber.h"

#include "engine/data/TypeBuilder.h"

void EventSubscriber::OnEnable() {
    if (_eventObject != nullptr) {
        _eventObject->Event += Bind<&EventSubscriber::OnEventRaised>(this);
    }
}

void EventSubscriber::OnDisable() {
    if (_eventObject != nullptr) {
        _eventObject->Event -= Bind<&EventSubscriber::OnEventRaised>(this);
    }
}

void EventSubscriber::OnEventRaised() {
    // The condition is not read at all when _useCondition is false.
    if (!_useCondition || _condition.Value()) {
        _onTrigger.Invoke();
        OnTrigger();
    }
}

void EventSubscriber::Describe(TypeBuilder<EventSubscriber>& type) {
    type.PACTUM_FIELD(_eventObject)
        .PACTUM_FIELD(_onTrigger)
        .PACTUM_FIELD(_useCondition)
        .PACTUM_FIELD(_condition);
}
