#include "game/variables/EventSubscriber.h"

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
    if (!_useCondition || _condition.Value()) {
        _onTrigger.Invoke();
        OnTrigger();
    }
}
