/*
 * Keeps a switch's value and its graphic in step: the setters and OnEnable end in ShowState, which
 * copies the value onto the graphic's enabled flag. A click goes through SetIsOn, so it notifies
 * listeners just as a call from code does.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ObjectRemap.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Graphic.h"

void Toggle::SetIsOn(bool on) {
    // This test also ends feedback: a listener that calls SetIsOn with the value it was just given
    // raises no second event.
    if (on == _isOn) {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowState();
}

Graphic* Toggle::graphic() const {
    return _graphic.Get();
}

void Toggle::OnEnable() {
    ShowState();
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* mark = _graphic.Get()) {
        mark->SetEnabled(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .PACTUM_FIELD(_isOn)
        .PACTUM_FIELD(_graphic)
        .PACTUM_FIELD(onValueChanged)
        .PACTUM_METHOD(SetIsOn);
}
