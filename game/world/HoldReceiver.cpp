/*
 * Turns press and release into start, per-frame and end notifications. The pointer handlers set
 * and clear _isHeld, and Update reads it to repeat _onItemHold in between.
 */
#include "game/world/HoldReceiver.h"

#include "engine/data/TypeBuilder.h"

#include "game/variables/EventObject.h"

namespace Project {

void HoldReceiver::Describe(TypeBuilder<HoldReceiver>& type) {
    type.PACTUM_FIELD(_onItemHold)
        .PACTUM_FIELD(_onItemHoldStart)
        .PACTUM_FIELD(_onItemHoldEnd)
        .PACTUM_FIELD(startHold)
        .PACTUM_FIELD(endHold);
}

void HoldReceiver::OnPointerDown(PointerEventData& /*eventData*/) {
    _isHeld = true;
    startHold.Invoke();
    if (_onItemHoldStart != nullptr) {
        _onItemHoldStart->Invoke();
    }
}

void HoldReceiver::OnPointerUp(PointerEventData& /*eventData*/) {
    // Cleared before the end events are raised, so the next Update sends no further hold.
    _isHeld = false;
    if (_onItemHoldEnd != nullptr) {
        _onItemHoldEnd->Invoke();
    }
    endHold.Invoke();
}

void HoldReceiver::Update() {
    if (_isHeld && _onItemHold != nullptr) {
        _onItemHold->Invoke();
    }
}

}  // namespace Project
