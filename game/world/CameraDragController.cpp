/*
 * Turns a pointer drag into movement of the target across the ground. OnEnable subscribes to the
 * camera variable, and each camera change looks up the input module that belongs to the new
 * camera. Update runs the gesture: the press stores two anchors, the ground point and the target's
 * position, and the held frames compute the position from those anchors instead of adding up small
 * steps.
 */
#include "game/world/CameraDragController.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

#include "game/variables/CameraVariable.h"
#include "game/world/PointerInput.h"

void CameraDragController::Describe(TypeBuilder<CameraDragController>& type) {
    type.PACTUM_FIELD(_cameraTarget).PACTUM_FIELD(_camera).PACTUM_FIELD(_factor);
}

void CameraDragController::OnEnable() {
    if (_camera == nullptr) {
        return;
    }
    _camera->EventValueChanged += Bind<&CameraDragController::OnCameraChanged>(this);
    // Run the handler once for the camera already held, so the module is looked up without waiting
    // for a change.
    OnCameraChanged({}, _camera->Value());
}

void CameraDragController::OnDisable() {
    if (_camera != nullptr) {
        _camera->EventValueChanged -= Bind<&CameraDragController::OnCameraChanged>(this);
    }
}

void CameraDragController::OnCameraChanged(const Handle<Camera>& /*oldValue*/,
                                           const Handle<Camera>& newValue) {
    _customInputModule = CustomInputModule::FindForCamera(newValue.Get(), "CameraDragController");
}

glm::vec3 CameraDragController::GetWorldPointerPosition() const {
    const Camera* camera = _camera != nullptr ? _camera->Value().Get() : nullptr;
    if (camera == nullptr) {
        return glm::vec3(0.0f);
    }
    const Ray ray = camera->ScreenPointToRay(PointerInput::Position());
    // The ground: the plane y = 0. A ray along it or away from it never reaches it.
    if (ray.direction.y == 0.0f) {
        return glm::vec3(0.0f);
    }
    // Solves origin.y + distance * direction.y = 0: from height 10 with direction.y -0.5 the
    // distance is 20. A negative result puts the plane behind the ray.
    const float distance = -ray.origin.y / ray.direction.y;
    if (distance < 0.0f) {
        return glm::vec3(0.0f);
    }
    return ray.GetPoint(distance);
}

void CameraDragController::Update() {
    Transform* target = _cameraTarget.Get();
    // A press on blocking UI leaves touchStarted false, so sliding off the UI while still holding
    // does not begin a drag.
    if (PointerInput::PressStarted() && !(_customInputModule && _customInputModule->IsOverBlockingUI())) {
        touchStarted = true;
        _originalPointerWorldPosition = GetWorldPointerPosition();
        _originalPosition = target != nullptr ? target->position() : glm::vec3(0.0f);
        return;
    }
    if (PointerInput::Held() && touchStarted) {
        if (target != nullptr) {
            target->SetPosition(_originalPosition +
                                (_originalPointerWorldPosition - GetWorldPointerPosition()) * _factor);
        }
        return;
    }
    if (!PointerInput::Held()) {
        touchStarted = false;
    }
}
