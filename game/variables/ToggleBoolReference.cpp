#include "game/variables/ToggleBoolReference.h"

#include "engine/core/ObjectRemap.h"
#include "engine/data/TypeBuilder.h"

void ToggleBoolReference::OnEnable() {
    ReferenceBehaviour::OnEnable();
    if (Toggle* toggle = _toggle.Get()) {
        toggle->SetIsOn(Value());
    }
}

void ToggleBoolReference::OnValueChanged(bool /*oldValue*/, bool newValue) {
    if (Image* image = _image.Get()) {
        image->SetSprite(newValue ? _isOnSprite : _isOffSprite);
    }
}

// The sprites of a toggle wait, like every sprite field, until content can name sprites.
void ToggleBoolReference::Describe(TypeBuilder<ToggleBoolReference>& type) {
    type.Base<ReferenceBehaviour<bool, BoolVariable, BoolReference>>().PACTUM_FIELD(_toggle).PACTUM_FIELD(
        _image);
}
