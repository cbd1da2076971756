#pragma once

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/data/SceneEvent.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

class CameraVariable;
class Transform;
class TransformVariable;

// Reward icons as particles: Emit(count) sends `count` particles of `_particleSystem` toward the
// collider `_target`, which it keeps `_cameraDistance` in front of the camera on the line to the
// followed object (`_targetFollowTransform`), so the particles appear to fly to that object. It
// raises `_onParticleReachedTarget` once per particle: at each reported collision, and for every
// particle not reported when the particles' start lifetime has run out after the last emission.
// Collision reports beyond the count are ignored. Each emission restarts the wait from the full
// lifetime. Deactivating the object stops the wait: particles counted then are never reported.
class DooberParticleSystem : public Component, public ParticleCollisionListener {
public:
    static void Describe(TypeBuilder<DooberParticleSystem>& type);

    // Serialized fields.
    Handle<ParticleSystem> _particleSystem;  // with collision messages on
    SceneEvent<> _onParticleReachedTarget;
    TransformVariable* _targetFollowTransform = nullptr;  // may hold nothing
    Handle<Transform> _target;
    CameraVariable* _camera = nullptr;
    float _cameraDistance = 1.0f;  // world units

    // Run-time.
    RoutineHandle _emissionEndCoroutine;
    int _dooberCount = 0;  // emitted and not yet reported

    void Emit(int count);
    void OnParticleCollision(GameObject& other) override;

private:
    Routine HandleEmissionEnd();
    void PlaceTarget();
};
