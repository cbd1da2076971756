#pragma once

#include "game/variables/Variable.h"

class BoolVariable : public Variable<bool> {
public:
    // Assigns the opposite of the current value through the setter.
    void Toggle() { SetValue(!Value()); }
};
