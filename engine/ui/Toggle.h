#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

class Graphic;

// An on/off switch: a click flips isOn when it is interactable. onValueChanged(isOn) is raised only
// when the value really changes, whether by a click or by SetIsOn. The optional graphic (the check
// mark) is enabled exactly while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Toggle>& type);
    Toggle() = default;
    Toggle(const Toggle&) = default;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const;
    void SetGraphic(Graphic* graphic);

    SceneEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void ShowState();

    bool _isOn = true;
    Handle<Graphic> _graphic;
};
