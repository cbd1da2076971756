#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/HandlerList.h"
#include "engine/data/Asset.h"

// A data asset standing for one global game event (dialogue completed, contract signed): anyone
// can raise it, anyone can subscribe. Event is a plain public list that starts with a do-nothing
// handler.
class EventObject : public Asset {
public:
    static void Describe(TypeBuilder<EventObject>& type);
    HandlerList<> Event{&DoNothing};

    void Invoke() { Event.Invoke(); }

private:
    static void DoNothing() {}
};
