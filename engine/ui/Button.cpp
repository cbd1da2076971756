/*
 * Turns a delivered pointer click into a call of onClick while the button is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/data/TypeBuilder.h"

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Selectable>().PACTUM_FIELD(onClick);
}
