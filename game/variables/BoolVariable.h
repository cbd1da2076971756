#pragma once

#include "game/variables/Variable.h"

class BoolVariable : public Variable<bool> {
public:
    static void Describe(TypeBuilder<BoolVariable>& type) {
        type.Base<Variable<bool>>().PACTUM_METHOD(Toggle);
    }
    // Assigns the opposite of the current value through the setter.
    void Toggle() { SetValue(!Value()); }
};
