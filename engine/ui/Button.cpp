#include "engine/ui/Button.h"

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}
