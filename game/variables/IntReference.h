/*
 * Names an int through a constant or a linked IntVariable.
 */
#pragma once

#include "game/variables/IntVariable.h"
#include "game/variables/Reference.h"

class IntReference : public Reference<int, IntVariable> {
public:
    using Reference::Reference;
};
