/*
 * A text value shared as a variable, with its behaviour inherited from Variable.
 */
#pragma once

#include <string>

#include "game/variables/Variable.h"

class StringVariable final : public Variable<std::string> {};
