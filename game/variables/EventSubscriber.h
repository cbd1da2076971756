#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/SceneEvent.h"

#include "game/variables/BoolReference.h"
#include "game/variables/EventObject.h"

// Turns an event object into a scene event while enabled: on each raise, if no condition is used
// or the condition reads true at that moment, invokes _onTrigger and then OnTrigger(). A raise
// missed because the condition was false is not remembered.
class EventSubscriber : public Component {
public:
    static void Describe(TypeBuilder<EventSubscriber>& type);
    // Serialized fields.
    EventObject* _eventObject = nullptr;
    SceneEvent<> _onTrigger;
    bool _useCondition = false;
    BoolReference _condition;

protected:
    virtual void OnTrigger() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEventRaised();
};
