#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/data/EnumNames.h"

#include "game/variables/BoolReference.h"
#include "game/variables/FloatReference.h"
#include "game/variables/IntReference.h"

class Animator;

enum class ParameterType : std::int32_t { Bool = 0, Float = 1, Int = 2 };
PACTUM_ENUM_NAMES(ParameterType, "ParameterType", Bool, Float, Int);

// One animator parameter fed from a shared value: a record kept by value in
// AnimatorParameterController's list. While subscribed, each of its three sources calls its own
// handler, and a handler writes to the animator only when `_type` is its type.
//
// Its handlers are bound to the record itself and live only in the lists of its own references, so
// they go with it.
struct AnimatorParameter {
    static void Describe(TypeBuilder<AnimatorParameter>& type);
    // Serialized fields, in this order.
    std::string _parameterName;
    BoolReference _boolValue;
    FloatReference _floatValue;
    IntReference _intValue;
    ParameterType _type = ParameterType::Bool;
    Handle<Animator> _animator;  // run-time: where the handlers write, set when subscribing

    // Subscribes the three handlers and pushes the current values: (false, bool), (0, float),
    // (0, int).
    void Subscribe(Handle<Animator> animator);
    void Unsubscribe();

    void OnBoolValueChanged(bool oldValue, bool newValue);
    void OnFloatValueChanged(float oldValue, float newValue);
    void OnIntValueChanged(int oldValue, int newValue);
};
