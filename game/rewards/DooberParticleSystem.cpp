/*
 * Emits particles towards a moving target and reports their arrivals through one shared count.
 * Emit adds to the count and restarts the waiting routine; collisions take from it one at a time,
 * and the routine reports whatever is left when the wait ends.
 */
#include "game/rewards/DooberParticleSystem.h"

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Waits.h"

#include "game/variables/CameraVariable.h"
#include "game/variables/TransformVariable.h"

void DooberParticleSystem::Describe(TypeBuilder<DooberParticleSystem>& type) {
    type.PACTUM_FIELD(_particleSystem)
        .PACTUM_FIELD(_onParticleReachedTarget)
        .PACTUM_FIELD(_targetFollowTransform)
        .PACTUM_FIELD(_target)
        .PACTUM_FIELD(_camera)
        .PACTUM_FIELD(_cameraDistance)
        .PACTUM_METHOD(Emit);
}

void DooberParticleSystem::PlaceTarget() {
    const Transform* followed =
        _targetFollowTransform != nullptr ? _targetFollowTransform->Value().Get() : nullptr;
    const Camera* camera = _camera != nullptr ? _camera->Value().Get() : nullptr;
    Transform* target = _target.Get();
    // If one of the three is missing, the target keeps its last position.
    if (followed == nullptr || camera == nullptr || target == nullptr) {
        return;
    }
    const glm::vec3 from = camera->transform().position();
    const glm::vec3 line = followed->position() - from;
    const float length = glm::length(line);
    const glm::vec3 direction = length > 0.0f ? line / length : glm::vec3(0.0f);
    // With the camera at the origin, the followed object at (0, 0, 10) and a distance of 1, the
    // target goes to (0, 0, 1).
    target->SetPosition(from + direction * _cameraDistance);
}

void DooberParticleSystem::Emit(int count) {
    PlaceTarget();
    _dooberCount += count;
    if (ParticleSystem* particles = _particleSystem.Get()) {
        particles->Emit(count);
    }
    // An earlier wait left running would end too soon for the new particles and report them while
    // they still fly.
    if (_emissionEndCoroutine) {
        StopRoutine(_emissionEndCoroutine);
    }
    _emissionEndCoroutine = StartRoutine(*this, HandleEmissionEnd());
}

Routine DooberParticleSystem::HandleEmissionEnd() {
    // The constant of the lifetime setting, whatever mode it is in.
    float waitTime = _particleSystem ? _particleSystem->startLifetime.constant : 0.0f;
    while (waitTime > 0.0f) {
        // Repeated each frame because the camera and the followed object can move while particles
        // are in the air.
        PlaceTarget();
        waitTime -= Time::deltaTime();
        co_await NextFrame();
    }
    while (_dooberCount > 0) {
        _onParticleReachedTarget.Invoke();
        --_dooberCount;
    }
}

void DooberParticleSystem::OnParticleCollision(GameObject& /*other*/) {
    // Lowered before the event, so a handler sees the count without this particle.
    if (_dooberCount > 0) {
        --_dooberCount;
        _onParticleReachedTarget.Invoke();
    }
}
