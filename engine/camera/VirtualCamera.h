#pragma once

#include <glm/vec3.hpp>

#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

// A virtual camera with its own lens. By default its shot is its own transform (a fixed pose set in
// the scene). With a follow target it places itself at the target's position plus a world offset;
// with a look-at target it turns to face that target. It moves its own transform when it follows or
// looks, so the scene shows where the shot is.
class VirtualCamera : public VirtualCameraBase {
public:
    static void Describe(TypeBuilder<VirtualCamera>& type);
    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera&) = default;

    Transform* follow() const { return _follow.Get(); }
    void SetFollow(Transform* target) { _follow = target; }
    Transform* lookAt() const { return _lookAt.Get(); }
    void SetLookAt(Transform* target) { _lookAt = target; }
    glm::vec3 followOffset() const { return _followOffset; }
    void SetFollowOffset(glm::vec3 offset) { _followOffset = offset; }

    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    CameraState ComputeState(const ClockReading& clock) override;

private:
    Handle<Transform> _follow;
    Handle<Transform> _lookAt;
    glm::vec3 _followOffset{0.0f};
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
};
