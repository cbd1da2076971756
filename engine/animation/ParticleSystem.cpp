/*
 * Tracks particles as a list of ages and nothing more. Advance ages them, drops the expired and
 * emits new ones at the set rate; Play and Stop only switch that emission, so live particles keep
 * aging after a plain Stop. Play, Stop and Clear go through ForTree to reach child systems as
 * well.
 */
#include "engine/animation/ParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        action(*system);
    }
}

void ParticleSystem::Awake() {
    if (playOnAwake) {
        _playing = true;
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& system) { system._playing = true; });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& system) {
        system._playing = false;
        // Dropping the owed fraction makes a later Play start counting from zero.
        system._emitDebt = 0.0f;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            system._ages.clear();
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& system) { system._ages.clear(); });
}

void ParticleSystem::Emit(int count) {
    // With a maximum of 1000 and 990 alive, Emit(20) adds 10. The floor of 0 covers a maximum
    // lowered below the live count, and clamp needs its upper bound to be no less than its lower.
    const int room = std::max(0, maxParticles - particleCount());
    _ages.insert(_ages.end(), static_cast<std::size_t>(std::clamp(count, 0, room)), 0.0f);
}

void ParticleSystem::ReportCollision(GameObject& other) {
    if (!sendCollisionMessages) {
        return;
    }
    for (const auto& component : gameObject().components()) {
        if (auto* listener = dynamic_cast<ParticleCollisionListener*>(component.get())) {
            Guarded(component.get(), [&] { listener->OnParticleCollision(other); });
        }
    }
}

void ParticleSystem::Update() {
    Advance(Time::deltaTime());
}

void ParticleSystem::Advance(float seconds) {
    const float lifetime = startLifetime.constant;
    // Aging comes before emission, so particles made in this step start at age 0 and are not
    // charged for the time before they existed.
    for (float& age : _ages) {
        age += seconds;
    }
    std::erase_if(_ages, [lifetime](float age) { return age >= lifetime; });
    if (_playing && rateOverTime > 0.0f) {
        // The fraction carries over between steps: at 10 per second, a step of 0.25 owes 2.5,
        // emits 2 and keeps 0.5, so the next such step emits 3. Particles that Emit has no room
        // for are not owed again.
        _emitDebt += rateOverTime * seconds;
        const int whole = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(whole);
        Emit(whole);
    }
}

void MinMaxCurve::Describe(TypeBuilder<MinMaxCurve>& type) {
    type.PACTUM_FIELD(mode).PACTUM_FIELD(constant).PACTUM_FIELD(constantMin).PACTUM_FIELD(constantMax);
}

namespace {

// These wrappers take no arguments besides the system, so calls from data use the defaults and
// include child systems.
void PlayAll(ParticleSystem& system) {
    system.Play();
}
void StopAll(ParticleSystem& system) {
    system.Stop();
}
void ClearAll(ParticleSystem& system) {
    system.Clear();
}

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.PACTUM_FIELD(startLifetime)
        .PACTUM_FIELD(rateOverTime)
        .PACTUM_FIELD(maxParticles)
        .PACTUM_FIELD(playOnAwake)
        .PACTUM_FIELD(sendCollisionMessages)
        .Method<&PlayAll>("Play")
        .Method<&StopAll>("Stop")
        .Method<&ClearAll>("Clear")
        .PACTUM_METHOD(Emit);
}
