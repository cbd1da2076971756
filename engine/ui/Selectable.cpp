/*
 * Keeps the control's graphic behind a handle and registers the two fields and the interactable
 * setter with the type builder.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/ObjectRemap.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Graphic.h"

Graphic* Selectable::targetGraphic() const {
    return _targetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.PACTUM_FIELD(_interactable).PACTUM_FIELD(_targetGraphic).PACTUM_METHOD(SetInteractable);
}
