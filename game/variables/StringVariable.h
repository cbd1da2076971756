#pragma once

#include <string>

#include "game/variables/Variable.h"

class StringVariable : public Variable<std::string> {};
