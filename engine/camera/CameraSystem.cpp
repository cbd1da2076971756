/*
 * Holds handles to the cameras, virtual cameras and brains that have registered themselves, and
 * updates the brains once the frame reaches their step. The lists keep registration order, which
 * settles which tagged camera is the main one. Handles are resolved at each use, so an entry whose
 * object is gone is skipped.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"

CameraSystem::CameraSystem(Engine& engine) : _engine(engine) {}

template <class T>
void CameraSystem::Remove(std::vector<Handle<T>>& list, T& item) {
    // Erases every entry equal to the handle and keeps the order of the rest; an item that is not
    // in the list changes nothing.
    const Handle<T> handle(item);
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
}

void CameraSystem::AddCamera(Camera& camera) {
    _cameras.emplace_back(camera);
}

void CameraSystem::RemoveCamera(Camera& camera) {
    Remove(_cameras, camera);
}

Camera* CameraSystem::MainCamera() const {
    // The earliest registered match wins, and a camera that is disabled and enabled again moves
    // behind the others.
    for (const Handle<Camera>& camera : _cameras) {
        Camera* live = camera.Get();
        if (live != nullptr && live->gameObject().CompareTag("MainCamera")) {
            return live;
        }
    }
    return nullptr;
}

std::uint64_t CameraSystem::AddVirtualCamera(VirtualCameraBase& camera) {
    _virtualCameras.emplace_back(camera);
    // Incremented before it is returned, so the first number is 1 and a camera that is activated
    // again gets a higher number than before.
    return ++_activations;
}

void CameraSystem::RemoveVirtualCamera(VirtualCameraBase& camera) {
    Remove(_virtualCameras, camera);
}

void CameraSystem::AddBrain(CameraBrain& brain) {
    _brains.emplace_back(brain);
}

void CameraSystem::RemoveBrain(CameraBrain& brain) {
    Remove(_brains, brain);
}

void CameraSystem::RunFrameStep(FrameStep step) {
    if (step != FrameStep::CameraBrain) {
        return;
    }
    // Indexed, with the size read on each pass, because a handler of a brain's finished event may
    // enable or disable brains and so change this vector, which would invalidate iterators.
    for (std::size_t i = 0; i < _brains.size(); ++i) {
        CameraBrain* brain = _brains[i].Get();
        if (brain != nullptr && brain->isActiveAndEnabled()) {
            Guarded(brain, [&] { brain->UpdateBrain(); });
        }
    }
}
