/*
 * Looks the camera up again in each LateUpdate instead of keeping it, so a newly published camera
 * is followed without any subscription.
 */
#include "game/world/BilllboardToCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

#include "game/variables/CameraVariable.h"
#include "game/world/CameraLookup.h"

void BilllboardToCamera::LateUpdate() {
    if (Camera* camera = PublishedCamera(_camera)) {
        transform().SetRotation(camera->transform().rotation());
    }
}

void BilllboardToCamera::Describe(TypeBuilder<BilllboardToCamera>& type) {
    type.PACTUM_FIELD(_camera);
}
