/*
 * Turns the first press on an object into its events and a closing animation. OnPointerDown tests
 * _triggered, Trigger sets it and raises the events, and Animate starts the tween that ends by
 * destroying the object.
 */
#include "game/world/ClickReceiver.h"

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tweens.h"

#include "game/variables/EventObject.h"
#include "game/world/Effects.h"

namespace Project {

void ClickReceiver::Describe(TypeBuilder<ClickReceiver>& type) {
    type.PACTUM_FIELD(_bumpScale)
        .PACTUM_FIELD(_callback)
        .PACTUM_FIELD(_eventsToTrigger)
        .PACTUM_METHOD(Trigger)
        .PACTUM_METHOD(Animate);
}

namespace {

constexpr float kBumpSeconds = 0.3f;

}  // namespace

void ClickReceiver::OnPointerDown(PointerEventData& /*eventData*/) {
    if (_triggered) {
        return;
    }
    Trigger();
    Animate();
}

void ClickReceiver::Trigger() {
    // Set before any listener runs, so a press that arrives from inside one is already ignored by
    // OnPointerDown.
    _triggered = true;
    _callback.Invoke();
    TriggerEvents();
}

void ClickReceiver::TriggerEvents() {
    for (EventObject* event : _eventsToTrigger) {
        if (event != nullptr) {
            event->Invoke();
        }
    }
}

void ClickReceiver::Animate() {
    Sequence bump = Tweens::MakeSequence();
    bump.Append(Tweens::PunchScale(transform(), glm::vec3(1.0f) * _bumpScale, kBumpSeconds,
                                   Effects::kBumpVibrato, Effects::kBumpElasticity));
    // Captures a handle, not a reference: the object may be gone by the time the bump ends, and
    // the test then skips the destroy.
    bump.AppendCallback([object = Handle<GameObject>(gameObject())] {
        if (object) {
            Engine::Current()->Destroy(*object);
        }
    });
}

}  // namespace Project
