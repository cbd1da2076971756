#pragma once

#include "engine/render/Sprite.h"

#include "game/variables/Variable.h"

// A picture for UI images. Sprites live for the whole run, so the variable holds them by pointer;
// two values are equal when they are the same sprite, and none equals only none.
class SpriteVariable final : public Variable<const Sprite*> {};
