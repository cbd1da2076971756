#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class CameraVariable;

// Publishes the camera on its object in `_variable` when the object is created, resolving
// duplicates that come with additively loaded scenes:
//   - nothing (or a destroyed camera) published: this camera is published;
//   - another camera published, this one not marked main: this component's whole object is
//     destroyed and the published camera stays;
//   - another camera published, this one marked main: the published camera's object is destroyed
//     and this camera takes its place.
// Destruction takes effect at the end of the frame. A camera that is already the published one
// (a second publisher on the same object) stays published and destroys nothing.
class SetCameraVariable : public Component {
public:
    static void Describe(TypeBuilder<SetCameraVariable>& type);
    // Serialized fields.
    CameraVariable* _variable = nullptr;
    bool _isMainCamera = false;

protected:
    void Awake() override;
};
