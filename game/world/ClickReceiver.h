#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/EventHandlers.h"

class EventObject;

namespace Project {

// A one-shot tap target in the world: the first press on its collider fires `_callback`, raises each
// of `_eventsToTrigger` in order (empty entries skipped), then bumps the object's scale and destroys
// it when the bump ends. Later presses, during the bump, do nothing.
class ClickReceiver : public Component, public IPointerDownHandler {
public:
    static void Describe(TypeBuilder<ClickReceiver>& type);

    // Serialized fields.
    float _bumpScale = 0.7f;  // fraction of unit scale
    SceneEvent<> _callback;
    std::vector<EventObject*> _eventsToTrigger;

    // Run-time.
    bool _triggered = false;

    void Trigger();
    void Animate();
    void OnPointerDown(PointerEventData& eventData) override;

private:
    void TriggerEvents();
};

}  // namespace Project
