#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HandlerList.h"
#include "engine/data/TypeBuilder.h"

#include "game/variables/Reference.h"
#include "game/variables/Variable.h"

// The base of components bound to one reference: it subscribes to the reference's changes at a
// fixed point of its life and calls OnValueChanged(old, new), plus one initial call with the
// current value twice when it subscribes, so the component starts out showing the value.
//
//   WhileEnabled  subscribed from each enable to the next disable; initial call at each enable
//                 (a change missed while disabled is never reported with its old value)
//   WhileAlive    subscribed from the start step to destruction, also while the object is
//                 inactive; one initial call, at the start step
//
// The update mode is GetUpdateMode() (the per-frame Update step of components has the plain
// name). A subclass that overrides OnEnable, OnDisable, Start or OnDestroy calls the base step.
template <class T, class V = Variable<T>, class R = Reference<T, V>>
class ReferenceBehaviour : public Component {
public:
    // A component bound to one reference: the reference, and SetValue where scene events can pass
    // the value type (a toggle wired to the behaviour, for instance).
    template <class Self>
    static void Describe(TypeBuilder<Self>& type) {
        type.PACTUM_FIELD(_reference);
        if constexpr (ArgKindOf<T>() != ArgKind::Unsupported) {
            type.PACTUM_METHOD(SetValue);
        }
    }

    enum class UpdateMode : std::int32_t { WhileEnabled = 0, WhileAlive = 1 };

    // Serialized field.
    R _reference;

    T Value() { return _reference.Value(); }
    void SetValue(Param<T> value) { _reference.SetValue(value); }

protected:
    virtual UpdateMode GetUpdateMode() const { return UpdateMode::WhileEnabled; }

    void OnEnable() override {
        if (GetUpdateMode() == UpdateMode::WhileEnabled) {
            SubscribeAndShow();
        }
    }
    void OnDisable() override {
        if (GetUpdateMode() == UpdateMode::WhileEnabled) {
            Unsubscribe();
        }
    }
    void Start() override {
        if (GetUpdateMode() == UpdateMode::WhileAlive) {
            SubscribeAndShow();
        }
    }
    void OnDestroy() override {
        if (GetUpdateMode() == UpdateMode::WhileAlive) {
            Unsubscribe();
        }
    }

    virtual void OnValueChanged(Param<T> oldValue, Param<T> newValue) = 0;

private:
    void SubscribeAndShow() {
        auto list = _reference.EventValueChanged();
        list += Bind<&ReferenceBehaviour::OnValueChangedThroughEvent>(this);
        _reference.SetEventValueChanged(std::move(list));
        if (gameObject().activeInHierarchy()) {
            const T current = Value();
            OnValueChanged(current, current);
        }
    }
    void Unsubscribe() {
        auto list = _reference.EventValueChanged();
        list -= Bind<&ReferenceBehaviour::OnValueChangedThroughEvent>(this);
        _reference.SetEventValueChanged(std::move(list));
    }
    void OnValueChangedThroughEvent(Param<T> oldValue, Param<T> newValue) {
        if (GetUpdateMode() == UpdateMode::WhileAlive || gameObject().activeInHierarchy()) {
            OnValueChanged(oldValue, newValue);
        }
    }
};
