#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

#include "game/variables/CameraReference.h"

// Keeps a world-space canvas the same size on screen: its scale follows the height the camera
// sees at the canvas's distance, relative to the reference screen height (or, with
// `_slightScaling`, only a little: H / (H - h)). Recomputed when created and late in every frame.
class ScaleWorldCanvasWithCamera : public Component {
public:
    static void Describe(TypeBuilder<ScaleWorldCanvasWithCamera>& type);

    // Serialized fields.
    CameraReference _camera;
    glm::vec2 _screenReferenceDimensions{1242.0f, 2208.0f};
    glm::vec3 _scale{1.0f};
    bool _slightScaling = false;

    float _multiplicator = 0.0f;  // the last factor

protected:
    void Awake() override { Rescale(); }
    void LateUpdate() override { Rescale(); }

private:
    void Rescale();
};
