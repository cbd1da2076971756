/*
 * Turns the pointer's offset from where the press began into a ground step, applied directly to
 * the position in each frame. `touchStarted` links the frames: an accepted press sets it, a frame
 * without a held pointer clears it, and no step is taken without it. The camera supplies the
 * heading and, through its change event, the input module that is asked about blocking UI.
 */
#include "game/world/PlayerMovement.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Screen.h"

#include "game/world/PointerInput.h"

void PlayerMovement::Describe(TypeBuilder<PlayerMovement>& type) {
    type.PACTUM_FIELD(_camera)
        .PACTUM_FIELD(_maxJoystickDistance)
        .PACTUM_FIELD(_maxSpeed)
        .PACTUM_FIELD(_rotationTarget);
}

void PlayerMovement::OnEnable() {
    auto list = _camera.EventValueChanged();
    list += Bind<&PlayerMovement::OnCameraChanged>(this);
    // The list was edited in a local variable, so it has to be handed back; OnDisable removes the
    // same binding in the same way.
    _camera.SetEventValueChanged(std::move(list));
    // The event reports only changes, so the present camera is taken in by hand.
    OnCameraChanged({}, _camera.Value());
}

void PlayerMovement::OnDisable() {
    auto list = _camera.EventValueChanged();
    list -= Bind<&PlayerMovement::OnCameraChanged>(this);
    _camera.SetEventValueChanged(std::move(list));
}

void PlayerMovement::OnCameraChanged(const Handle<Camera>& /*oldValue*/, const Handle<Camera>& newValue) {
    _customInputModule = CustomInputModule::FindForCamera(newValue.Get(), "PlayerMovement");
}

bool PlayerMovement::IsOverBlockingUI() {
    CustomInputModule* module = _customInputModule.Get();
    return module != nullptr && module->IsOverBlockingUI();
}

void PlayerMovement::Update() {
    const float screenWidth = static_cast<float>(Screen::width());
    if (PointerInput::PressStarted() && !IsOverBlockingUI()) {
        touchStarted = true;
        _touchStartedScreenPosition = PointerInput::Position() / screenWidth;
        return;
    }
    if (!PointerInput::Held()) {
        touchStarted = false;
        return;
    }
    if (!touchStarted) {
        return;
    }
    glm::vec2 drag = PointerInput::Position() / screenWidth - _touchStartedScreenPosition;
    const float length = glm::length(drag);
    if (length > _maxJoystickDistance) {
        // Shortens the drag but keeps its direction. With a limit of 0.2, a drag of 0.4 is halved
        // and gives full speed; one of 0.1 gives a joystick length of 0.5, or 2.5 units per second
        // at a `_maxSpeed` of 5.
        drag *= _maxJoystickDistance / length;
    }
    const glm::vec2 joystick = drag / _maxJoystickDistance;
    glm::vec3 step = glm::vec3(joystick.x, 0.0f, joystick.y) * _maxSpeed * Time::deltaTime();
    if (Camera* camera = _camera.Value().Get()) {
        // Only the turn about the vertical axis is used, so a camera tilted downwards does not
        // push the step into the ground. Without a camera the step stays along the world axes.
        const float heading = camera->transform().eulerAngles().y;
        step = glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f)) * step;
    }
    transform().SetPosition(transform().position() + step);
    // A zero step has no direction to face, so the model keeps its last rotation.
    if (glm::length(step) > 0.0f) {
        if (Transform* model = _rotationTarget.Get()) {
            model->LookAt(model->position() + step);
        }
    }
}
