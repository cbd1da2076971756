#pragma once

#include "game/variables/TransformVariable.h"
#include "game/variables/Reference.h"

class TransformReference : public Reference<Handle<Transform>, TransformVariable> {
public:
    using Reference::Reference;
};
