#pragma once

#include "game/variables/Variable.h"

// A float variable with optional clamping and the arithmetic that scene events call.
//
// With _clamp set, the getter returns the stored value clamped, and the setter clamps the incoming
// value before the equality test (so assigning 1.5 twice with bounds [0, 1] notifies once).
// Clamping: below _minValue gives _minValue, otherwise above _maxValue gives _maxValue, otherwise
// (NaN included) the value passes unchanged. Arithmetic is IEEE single precision; the result then
// passes the setter's clamping. An operation given no operand variable changes nothing and logs
// an error.
class FloatVariable final : public Variable<float> {
public:
    static void Describe(TypeBuilder<FloatVariable>& type);
    // Serialized fields, after the inherited ones.
    bool _clamp = false;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;

    float Value() const override { return _clamp ? Clamp(_value) : _value; }
    void SetValue(float value) override { Variable<float>::SetValue(_clamp ? Clamp(value) : value); }

    void Add(float value) { SetValue(Value() + value); }
    void Subtract(float value) { SetValue(Value() - value); }
    void Multiply(float value) { SetValue(Value() * value); }
    void Divide(float value) { SetValue(Value() / value); }

    // The operand is the other variable's Value, read first.
    void Add(const FloatVariable* variable);
    void Subtract(const FloatVariable* variable);
    void Multiply(const FloatVariable* variable);
    void Divide(const FloatVariable* variable);

private:
    float Clamp(float value) const;
};
