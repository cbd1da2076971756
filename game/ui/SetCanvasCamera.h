#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/variables/CameraReference.h"
#include "game/variables/CameraVariable.h"
#include "game/variables/ReferenceBehaviour.h"

class Camera;
class Canvas;

// Gives a canvas the published camera as its rendering camera, at each enable and each change.
class SetCanvasCamera : public ReferenceBehaviour<Handle<Camera>, CameraVariable, CameraReference> {
public:
    static void Describe(TypeBuilder<SetCanvasCamera>& type);

    // Serialized field, after the inherited reference.
    Handle<Canvas> _canvas;

protected:
    void OnValueChanged(const Handle<Camera>& oldValue, const Handle<Camera>& newValue) override;
};
