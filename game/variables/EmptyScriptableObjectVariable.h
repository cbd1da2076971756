/*
 * Makes a handle to a marker asset usable as a variable's value.
 */
#pragma once

#include "engine/core/Handle.h"

#include "game/variables/EmptyScriptableObject.h"
#include "game/variables/Variable.h"

class EmptyScriptableObjectVariable final : public Variable<Handle<EmptyScriptableObject>> {};
