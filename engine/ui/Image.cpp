#include "engine/ui/Image.h"

#include "engine/core/Numbers.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"

float Image::fillAmount() const {
    // Also holds for a value that content wrote directly.
    return Clamp01(_fillAmount);
}

void Image::SetFillAmount(float amount) {
    // A NaN would stick; it reads as empty.
    _fillAmount = Clamp01(amount);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .PACTUM_FIELD(_sprite)
        .PACTUM_FIELD(_type)
        .PACTUM_FIELD(_fillMethod)
        .PACTUM_FIELD(_fillOrigin)
        .PACTUM_FIELD(_fillClockwise)
        .PACTUM_FIELD(_fillAmount)
        .PACTUM_FIELD(_preserveAspect)
        .PACTUM_METHOD(SetFillAmount);
}
