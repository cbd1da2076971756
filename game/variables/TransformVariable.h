#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include "game/variables/Variable.h"

// The transform of a scene object (the player's, a camera target's); reads none once destroyed.
class TransformVariable final : public Variable<Handle<Transform>> {};
