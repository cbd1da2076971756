#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/world/CustomInputModule.h"

class Camera;
class CameraVariable;
class Transform;

// Pans `_cameraTarget` over the ground by dragging: the world follows the finger. A press that does
// not start on blocking UI takes the ground point under the pointer (the horizontal plane through
// the origin, seen through `_camera`); while it lasts the target stands at its start position plus
// `_factor` times how far that ground point has moved back from the start, so a finger that moved
// the ground point 1 unit east puts the target 3 units west with the default factor.
class CameraDragController : public Component {
public:
    static void Describe(TypeBuilder<CameraDragController>& type);

    // Serialized fields.
    Handle<Transform> _cameraTarget;
    CameraVariable* _camera = nullptr;
    float _factor = 3.0f;

    // Run-time.
    glm::vec3 _originalPointerWorldPosition{0.0f};
    glm::vec3 _originalPosition{0.0f};
    Handle<CustomInputModule> _customInputModule;
    bool touchStarted = false;

    void OnCameraChanged(const Handle<Camera>& oldValue, const Handle<Camera>& newValue);
    // The ground point under the pointer, or the zero vector when the pointer's ray misses the ground.
    glm::vec3 GetWorldPointerPosition() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
