/*
 * A reference to a sprite held by pointer, its own or a SpriteVariable's, with its logic inherited
 * from Reference.
 */
#pragma once

#include "engine/core/Fwd.h"
#include "engine/render/Sprite.h"

#include "game/variables/Reference.h"
#include "game/variables/SpriteVariable.h"

class SpriteReference : public Reference<const Sprite*, SpriteVariable> {
public:
    static void Describe(TypeBuilder<SpriteReference>& type);
    using Reference::Reference;
};
