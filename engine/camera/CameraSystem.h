#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"

class Camera;
class CameraBrain;
class Engine;
class VirtualCameraBase;

// The engine's cameras: the enabled rendering cameras, the enabled virtual cameras (with the order
// in which they became live, which breaks priority ties) and the brains, which it updates at
// FrameStep::CameraBrain, after every LateUpdate of the frame, so a brain sees where followed
// targets ended up this frame.
class CameraSystem : public EngineModule {
public:
    explicit CameraSystem(Engine& engine);

    std::uint32_t FrameSteps() const override { return StepBit(FrameStep::CameraBrain); }
    void RunFrameStep(FrameStep step) override;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    Camera* MainCamera() const;
    const std::vector<Handle<Camera>>& cameras() const { return _cameras; }

    // A virtual camera became live (enabled on an active object); returns its activation number.
    std::uint64_t AddVirtualCamera(VirtualCameraBase& camera);
    void RemoveVirtualCamera(VirtualCameraBase& camera);
    const std::vector<Handle<VirtualCameraBase>>& virtualCameras() const { return _virtualCameras; }

    void AddBrain(CameraBrain& brain);
    void RemoveBrain(CameraBrain& brain);

private:
    template <class T>
    static void Remove(std::vector<Handle<T>>& list, T& item);

    Engine& _engine;
    std::vector<Handle<Camera>> _cameras;
    std::vector<Handle<VirtualCameraBase>> _virtualCameras;
    std::vector<Handle<CameraBrain>> _brains;
    std::uint64_t _activations = 0;
};
