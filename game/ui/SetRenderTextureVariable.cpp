/*
 * Creates a render texture at start and hands the same one to a shared variable and to an image,
 * so what is drawn through the variable appears in the image. Its size is read once; a later
 * screen change does not resize it.
 */
#include "game/ui/SetRenderTextureVariable.h"

#include <glm/vec4.hpp>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/services/RenderTexture.h"
#include "engine/ui/RawImage.h"

#include "game/variables/RenderTextureVariable.h"

namespace {

constexpr int kDepthBits = 24;

}  // namespace

void SetRenderTextureVariable::Describe(TypeBuilder<SetRenderTextureVariable>& type) {
    type.PACTUM_FIELD(_image).PACTUM_FIELD(_variable);
}

void SetRenderTextureVariable::Start() {
    if (_variable != nullptr && _variable->Value() != nullptr) {
        // The variable still points at the released texture until SetValue below replaces it.
        _variable->Value()->Release();
    }
    Log::Info("Creating new texture");
    RenderTexture& texture = RenderTextures::Current().New(Screen::width(), Screen::height(), kDepthBits,
                                                           RenderTextureFormat::RGBA8_UNorm);
    if (_variable != nullptr) {
        _variable->SetValue(&texture);
    }
    if (RawImage* image = _image.Get()) {
        image->SetTexture(&texture);
    }
    // Clearing acts on the active target, so the current one is remembered and put back; otherwise
    // later drawing would land in the new texture.
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(&texture);
    RenderTexture::ClearActive(true, true, glm::vec4(0.0f));
    RenderTexture::SetActive(previous);
}
