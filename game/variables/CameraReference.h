/*
 * Binds Reference to camera handles and CameraVariable, inheriting its constructors.
 */
#pragma once

#include "game/variables/CameraVariable.h"
#include "game/variables/Reference.h"

class CameraReference : public Reference<Handle<Camera>, CameraVariable> {
public:
    using Reference::Reference;
};
