#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/EventHandlers.h"

class EventObject;

namespace Project {

// Reports a press held on the object's collider: at its start `startHold` then `_onItemHoldStart`,
// `_onItemHold` every frame while held (the press frame included), and at the release
// `_onItemHoldEnd` then `endHold` (the scene event first at the start and last at the end). The
// event objects are optional.
class HoldReceiver : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(TypeBuilder<HoldReceiver>& type);

    // Serialized fields.
    EventObject* _onItemHold = nullptr;
    EventObject* _onItemHoldStart = nullptr;
    EventObject* _onItemHoldEnd = nullptr;
    SceneEvent<> startHold;
    SceneEvent<> endHold;

    // Run-time.
    bool _isHeld = false;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Update() override;
};

}  // namespace Project
