/*
 * Sizes a canvas from what the camera sees at its distance. Without a camera the last scale and
 * factor stay in place.
 */
#include "game/ui/ScaleWorldCanvasWithCamera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

void ScaleWorldCanvasWithCamera::Describe(TypeBuilder<ScaleWorldCanvasWithCamera>& type) {
    type.PACTUM_FIELD(_camera)
        .PACTUM_FIELD(_screenReferenceDimensions)
        .PACTUM_FIELD(_scale)
        .PACTUM_FIELD(_slightScaling);
}

void ScaleWorldCanvasWithCamera::Rescale() {
    const Camera* camera = _camera.Value().Get();
    if (camera == nullptr) {
        return;
    }
    const float visibleHeight =
        camera->VisibleHeightAt(glm::distance(transform().position(), camera->transform().position()));
    const float referenceHeight = _screenReferenceDimensions.y;
    // With a reference of 2208 and a visible height of 220.8, the plain factor is 0.1 and the
    // slight one about 1.11. The slight form relies on the visible height staying below the
    // reference.
    _multiplicator = _slightScaling ? referenceHeight / (referenceHeight - visibleHeight)
                                    : visibleHeight / referenceHeight;
    // Starts from the configured `_scale`, not the current local scale, so factors do not build up
    // from frame to frame.
    transform().SetLocalScale(_scale * _multiplicator);
}
