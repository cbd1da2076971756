#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/variables/CameraReference.h"
#include "game/world/CustomInputModule.h"

class Transform;

// Walks the player with a one-finger joystick. A press that does not start on blocking UI fixes the
// joystick origin where it touched; dragging away from it moves this object over the ground, faster
// the farther the finger is (full speed `_maxSpeed` at `_maxJoystickDistance` screen widths, no
// faster beyond), in the drag's direction as seen from `_camera` (screen up is the way the camera
// faces, flattened). The model `_rotationTarget` turns at once to face the movement. Distances on
// the screen are measured in screen widths along both axes. Nothing moves in the frame the press
// starts; a press that started on blocking UI never moves the player until it is released.
//
// No physics: walls and bounds belong to other components.
class PlayerMovement : public Component {
public:
    static void Describe(TypeBuilder<PlayerMovement>& type);

    // Serialized fields.
    CameraReference _camera;
    float _maxJoystickDistance = 0.2f;  // screen widths
    float _maxSpeed = 5.0f;             // world units per second
    Handle<Transform> _rotationTarget;

    // Run-time.
    Handle<CustomInputModule> _customInputModule;
    glm::vec2 _touchStartedScreenPosition{0.0f};  // screen widths
    bool touchStarted = false;

    void OnCameraChanged(const Handle<Camera>& oldValue, const Handle<Camera>& newValue);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool IsOverBlockingUI();
};
