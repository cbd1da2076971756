/*
 * Passes the camera from the inherited reference on to a canvas whenever the base class reports a
 * value.
 */
#include "game/ui/SetCanvasCamera.h"

#include "engine/camera/Camera.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Canvas.h"

void SetCanvasCamera::Describe(TypeBuilder<SetCanvasCamera>& type) {
    type.Base<ReferenceBehaviour<Handle<Camera>, CameraVariable, CameraReference>>().PACTUM_FIELD(_canvas);
}

void SetCanvasCamera::OnValueChanged(const Handle<Camera>& /*oldValue*/, const Handle<Camera>& newValue) {
    if (Canvas* canvas = _canvas.Get()) {
        // A handle without a camera is passed on as null, not skipped.
        canvas->SetWorldCamera(newValue.Get());
    }
}
