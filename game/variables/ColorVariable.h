/*
 * Gives Variable of Color its own final type, adding no members.
 */
#pragma once

#include "engine/core/Color.h"

#include "game/variables/Variable.h"

class ColorVariable final : public Variable<Color> {};
