#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include "game/variables/Variable.h"

class GameObjectVariable : public Variable<Handle<GameObject>> {};
