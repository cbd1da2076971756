#pragma once

#include "engine/data/SceneEvent.h"

#include "game/variables/ReferenceBehaviour.h"

// Forwards every change of its reference (and the initial call) to a scene event with the new
// value.
template <class T, class V = Variable<T>, class R = Reference<T, V>>
class ReferenceChangeListener : public ReferenceBehaviour<T, V, R> {
public:
    template <class Self>
    static void Describe(TypeBuilder<Self>& type) {
        type.template Base<ReferenceBehaviour<T, V, R>>().PACTUM_FIELD(_onChange);
    }

    // Serialized field.
    SceneEvent<T> _onChange;

protected:
    void OnValueChanged(Param<T> /*oldValue*/, Param<T> newValue) override { _onChange.Invoke(newValue); }
};
