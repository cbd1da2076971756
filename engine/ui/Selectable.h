#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class Graphic;

// The base of the UI controls: whether the player can use the control now, and the graphic that
// shows it (its ray-cast target). A control that is not interactable ignores pointer events.
class Selectable : public Component {
public:
    static void Describe(TypeBuilder<Selectable>& type);
    Selectable() = default;
    Selectable(const Selectable&) = default;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    // Enabled on an active object and interactable.
    bool IsInteractable() const { return _interactable && isActiveAndEnabled(); }

private:
    bool _interactable = true;
    Handle<Graphic> _targetGraphic;
};
