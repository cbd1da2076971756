/*
 * Turns the movement's touch state into the placement of two UI parts. Each late frame settles
 * visibility first through Show, then converts the stored touch origin to pixels and places both
 * parts. No state is kept here between frames.
 */
#include "game/world/JoystickView.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Screen.h"

#include "game/world/PointerInput.h"

void JoystickView::Describe(TypeBuilder<JoystickView>& type) {
    type.PACTUM_FIELD(_movement).PACTUM_FIELD(_base).PACTUM_FIELD(_knob);
}

void JoystickView::OnEnable() {
    Show(false);
}

void JoystickView::Show(bool shown) {
    for (Transform* part : {_base.Get(), _knob.Get()}) {
        // Only a part whose own active flag differs is switched, so calling this every frame costs
        // no repeated SetActive.
        if (part != nullptr && part->gameObject().activeSelf() != shown) {
            part->gameObject().SetActive(shown);
        }
    }
}

void JoystickView::LateUpdate() {
    const PlayerMovement* movement = _movement.Get();
    // The flag alone is not enough: a disabled movement or a lifted finger also hides the
    // joystick.
    const bool steering = movement != nullptr && movement->isActiveAndEnabled() && movement->touchStarted &&
                          PointerInput::Held();
    Show(steering);
    if (!steering) {
        return;
    }
    const float screenWidth = static_cast<float>(Screen::width());
    // Both axes are scaled by the width, since the origin is stored in screen widths along x and y
    // alike.
    const glm::vec2 origin = movement->_touchStartedScreenPosition * screenWidth;
    glm::vec2 drag = PointerInput::Position() - origin;
    const float radius = movement->_maxJoystickDistance * screenWidth;
    const float length = glm::length(drag);
    // With a width of 1000 and a distance of 0.2 the radius is 200, so a drag of (300, 400),
    // length 500, is scaled by 0.4 to (120, 160).
    if (length > radius && length > 0.0f) {
        drag *= radius / length;
    }
    if (Transform* base = _base.Get()) {
        base->SetPosition({origin, base->position().z});
    }
    if (Transform* knob = _knob.Get()) {
        knob->SetPosition({origin + drag, knob->position().z});
    }
}
