#pragma once

#include "engine/core/Handle.h"

#include "game/levels/YarnProgram.h"
#include "game/variables/Variable.h"

// The dialogue program to be played next: written just before the dialogue scene is loaded, read
// by the dialogue scene.
class YarnProgramVariable : public Variable<Handle<YarnProgram>> {};
