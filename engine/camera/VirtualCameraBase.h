#pragma once

#include <cstdint>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Time.h"

class StateDrivenCamera;

// A shot the real camera can show. A virtual camera is live while it is enabled on an active
// object; the brain shows the live top-level camera with the highest priority (ties: the one that
// became live last). Cameras that are children of a state-driven camera are not top-level: their
// parent chooses among them.
class VirtualCameraBase : public Component {
public:
    static void Describe(TypeBuilder<VirtualCameraBase>& type);
    VirtualCameraBase() = default;
    VirtualCameraBase(const VirtualCameraBase& other) : Component(other), _priority(other._priority) {}

    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    // Orders live cameras by when they became live (larger is later).
    std::uint64_t activationNumber() const { return _activation; }
    // True when this camera should show rather than `other` (null, or lower priority, or the same
    // priority but live for longer).
    bool Outranks(const VirtualCameraBase* other) const {
        return other == nullptr || _priority > other->_priority ||
               (_priority == other->_priority && _activation > other->_activation);
    }
    // The state-driven camera this one belongs to, or null for a top-level camera.
    StateDrivenCamera* parentGroup() const;

    // The camera's shot for this frame, on the clock the brain runs by (the frame's time, for
    // cameras that move or blend).
    virtual CameraState ComputeState(const ClockReading& clock) = 0;
    // Whether a blend inside this camera (a group between its members) ended in its last
    // ComputeState.
    virtual bool HasFinishedBlend() const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _priority = 10;
    std::uint64_t _activation = 0;
};
