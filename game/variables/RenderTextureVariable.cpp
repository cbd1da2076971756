#include "game/variables/RenderTextureVariable.h"

void RenderTextureVariable::Describe(TypeBuilder<RenderTextureVariable>& type) {
    // Textures are made at run time: only the reset flag is content.
    type.PACTUM_FIELD(_resetToDefaultValue).PACTUM_METHOD(ResetToDefaultValue);
}
