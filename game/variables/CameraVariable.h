#pragma once

#include "engine/core/Handle.h"

#include "game/variables/Variable.h"

class Camera;

// The camera that renders the world, published by the scene that owns it.
class CameraVariable final : public Variable<Handle<Camera>> {};
