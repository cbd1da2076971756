/*
 * Binds Reference to Color and ColorVariable, inheriting its constructors.
 */
#pragma once

#include "engine/core/Color.h"

#include "game/variables/ColorVariable.h"
#include "game/variables/Reference.h"

class ColorReference : public Reference<Color, ColorVariable> {
public:
    using Reference::Reference;
};
