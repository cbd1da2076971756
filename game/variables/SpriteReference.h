#pragma once

#include "engine/render/Sprite.h"

#include "game/variables/Reference.h"
#include "game/variables/SpriteVariable.h"

class SpriteReference : public Reference<const Sprite*, SpriteVariable> {
public:
    using Reference::Reference;
};
