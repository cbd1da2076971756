/*
 * Names a game object through a constant handle or a linked GameObjectVariable.
 */
#pragma once

#include "game/variables/GameObjectVariable.h"
#include "game/variables/Reference.h"

class GameObjectReference : public Reference<Handle<GameObject>, GameObjectVariable> {
public:
    using Reference::Reference;
};
