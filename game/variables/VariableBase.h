#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/HandlerList.h"
#include "engine/data/Asset.h"

// A shared data asset holding one value (the typed part is Variable<T>). Components that name the
// same variable see the same value and observe its changes.
class VariableBase : public Asset {
public:
    using ObjectEvent = HandlerList<const Boxed&, const Boxed&>;

    // Untyped change notification (old, new), raised after the typed one. A plain public list:
    // observers combine their handler into it and remove it again directly. It starts with a
    // do-nothing handler.
    ObjectEvent EventValueAsObjectChanged{&DoNothing};

    virtual Boxed GetValueAsObject() const = 0;

protected:
    // Whether anyone besides the initial do-nothing handler listens to the untyped change, so that
    // a setter can leave out boxing the values when nobody would see them.
    bool HasObjectObservers() const {
        return EventValueAsObjectChanged.size() > 1 ||
               (!EventValueAsObjectChanged.empty() && !(EventValueAsObjectChanged == NothingList()));
    }

private:
    static void DoNothing(const Boxed&, const Boxed&) {}
    static const ObjectEvent& NothingList() {
        static const ObjectEvent nothing{&DoNothing};
        return nothing;
    }
};
