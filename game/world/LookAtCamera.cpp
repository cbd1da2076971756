/*
 * Looks the camera up again in each frame and aims at its position, not against its viewing
 * direction, so objects in different places turn by different angles.
 */
#include "game/world/LookAtCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

#include "game/variables/CameraVariable.h"
#include "game/world/CameraLookup.h"

namespace Project {

void LookAtCamera::Update() {
    if (Camera* camera = PublishedCamera(_camera)) {
        transform().LookAt(camera->transform().position());
    }
}

}  // namespace Project

void Project::LookAtCamera::Describe(TypeBuilder<Project::LookAtCamera>& type) {
    type.PACTUM_FIELD(_camera);
}
