/*
 * Lets a game object handle be stored and observed as a variable.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include "game/variables/Variable.h"

class GameObjectVariable final : public Variable<Handle<GameObject>> {};
