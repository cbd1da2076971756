/*
 * Computes a shot from the camera's own transform, which it first moves to the follow target and
 * then turns to the look-at target.
 */
#include "engine/camera/VirtualCamera.h"

#include <glm/geometric.hpp>

#include "engine/data/TypeBuilder.h"

CameraState VirtualCamera::ComputeState(const ClockReading& /*clock*/) {
    Transform& own = transform();
    if (Transform* follow = _follow.Get()) {
        own.SetPosition(follow->position() + _followOffset);
    }
    // Runs after the move, so the direction starts from this frame's position.
    if (Transform* target = _lookAt.Get()) {
        const glm::vec3 toTarget = target->position() - own.position();
        // At zero distance there is no direction to face, so the rotation stays as it was.
        if (glm::dot(toTarget, toTarget) > 0.0f) {
            own.LookAt(target->position());
        }
    }
    return {own.position(), own.rotation(), _fieldOfView, _orthographicSize};
}

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    type.Base<VirtualCameraBase>()
        .PACTUM_FIELD(_follow)
        .PACTUM_FIELD(_lookAt)
        .PACTUM_FIELD(_followOffset)
        .PACTUM_FIELD(_fieldOfView)
        .PACTUM_FIELD(_orthographicSize);
}
