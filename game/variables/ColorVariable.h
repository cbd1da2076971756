#pragma once

#include "engine/core/Color.h"

#include "game/variables/Variable.h"

class ColorVariable : public Variable<Color> {};
