#pragma once

#include "engine/services/RenderTexture.h"

#include "game/variables/Variable.h"

// A render texture shared through an asset (the screen-sized target the contract ink is drawn
// into). Textures are made at run time, so content never names one: the value starts as none.
class RenderTextureVariable final : public Variable<RenderTexture*> {
public:
    static void Describe(TypeBuilder<RenderTextureVariable>& type);
};
