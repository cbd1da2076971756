#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include "game/world/PlayerMovement.h"

// Draws the walking joystick under the finger: while `_movement` is steering, `_base` sits where
// the touch began and `_knob` at the finger, held within the distance that gives full speed (the
// movement's _maxJoystickDistance, in screen widths); both are hidden while it is not. The base and
// the knob are UI rectangles on a screen-overlay canvas, whose world coordinates are screen pixels.
// Placed late in the frame, after the movement has read this frame's finger.
class JoystickView : public Component {
public:
    static void Describe(TypeBuilder<JoystickView>& type);
    // Serialized fields.
    Handle<PlayerMovement> _movement;
    Handle<Transform> _base;
    Handle<Transform> _knob;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Show(bool shown);
};
