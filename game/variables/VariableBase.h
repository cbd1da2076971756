#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/HandlerList.h"
#include "engine/core/StateHash.h"
#include "engine/data/Asset.h"

#include "game/variables/ValueTraits.h"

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

    // A variable's part of the engine's state hash: its name and its value as text.
    void AddToStateHash(StateHash& hash) const override {
        hash.Add(Name());
        hash.Add(GetValueAsObject().ToString());
    }

protected:
    // Raises EventValueAsObjectChanged(old, current) unless only the initial do-nothing handler
    // would hear it, so that a setter boxes nothing when nobody observes it untyped.
    template <class T>
    void RaiseValueAsObjectChanged(const T& oldValue, const T& currentValue) {
        if (!EventValueAsObjectChanged.empty() && !EventValueAsObjectChanged.IsOnly(&DoNothing)) {
            RaiseBoxed(oldValue, currentValue);
        }
    }

private:
    static void DoNothing(const Boxed&, const Boxed&) {}
    template <class T>
    [[gnu::noinline]] void RaiseBoxed(const T& oldValue, const T& currentValue) {
        EventValueAsObjectChanged.Invoke(BoxValue(oldValue), BoxValue(currentValue));
    }
};
