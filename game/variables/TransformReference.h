/*
 * A reference to a scene transform, held by handle, with its logic inherited from Reference.
 */
#pragma once

#include "game/variables/Reference.h"
#include "game/variables/TransformVariable.h"

class TransformReference : public Reference<Handle<Transform>, TransformVariable> {
public:
    using Reference::Reference;
};
