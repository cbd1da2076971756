/*
 * Copies the camera's position and rotation onto its own object, asking _camera for its value each
 * frame so that a replaced camera is followed without any subscription.
 */
#include "game/world/FollowCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

void FollowCamera::LateUpdate() {
    const Handle<Camera> camera = _camera.Value();
    if (Camera* followed = camera.Get()) {
        const Transform& from = followed->transform();
        transform().SetPosition(from.position());
        transform().SetRotation(from.rotation());
    }
}

void FollowCamera::Describe(TypeBuilder<FollowCamera>& type) {
    (void)type;
}
