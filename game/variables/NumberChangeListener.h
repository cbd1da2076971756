#pragma once

#include "engine/data/SceneEvent.h"

#include "game/variables/ReferenceChangeListener.h"

// _onChange(new), then _onIncrease(new) or _onDecrease(new) when the value went up or down;
// neither when equal (always so for the initial call, and when a float is NaN). The shared shape
// of IntChangeListener and FloatChangeListener.
template <class T, class V, class R>
class NumberChangeListener : public ReferenceChangeListener<T, V, R> {
public:
    template <class Self>
    static void Describe(TypeBuilder<Self>& type) {
        type.template Base<ReferenceChangeListener<T, V, R>>()
            .PACTUM_FIELD(_onIncrease)
            .PACTUM_FIELD(_onDecrease);
    }

    // Serialized fields, after the inherited ones.
    SceneEvent<T> _onIncrease;
    SceneEvent<T> _onDecrease;

protected:
    void OnValueChanged(T oldValue, T newValue) override {
        ReferenceChangeListener<T, V, R>::OnValueChanged(oldValue, newValue);
        if (newValue > oldValue) {
            _onIncrease.Invoke(newValue);
        } else if (newValue < oldValue) {
            _onDecrease.Invoke(newValue);
        }
    }
};
