#pragma once

#include "game/variables/Variable.h"

// A 32-bit integer variable with the arithmetic that scene events call. Every operation reads and
// writes through the virtual Value getter and setter (a persisted subclass persists the result)
// and notifies only if the result differs. Arithmetic wraps on overflow (two's complement);
// Divide truncates toward zero. Dividing by zero, or an operation given no operand variable,
// leaves the value unchanged and logs an error.
class IntVariable : public Variable<int> {
public:
    static void Describe(TypeBuilder<IntVariable>& type);
    void Add(int value);
    void Subtract(int value);
    void Multiply(int value);
    void Divide(int value);

    // The operand is the other variable's Value, read first.
    void Add(const IntVariable* variable);
    void Subtract(const IntVariable* variable);
    void Multiply(const IntVariable* variable);
    void Divide(const IntVariable* variable);
};
