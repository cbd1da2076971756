#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/EnumNames.h"

class GameObject;

// A component that wants to hear of the particles of a ParticleSystem on its object hitting
// colliders (when the system's collision messages are on).
class ParticleCollisionListener {
public:
    virtual void OnParticleCollision(GameObject& other) = 0;

protected:
    ~ParticleCollisionListener() = default;
};

// A value given as a constant, a range or a curve in data. The game only reads the constant.
struct MinMaxCurve {
    static void Describe(TypeBuilder<MinMaxCurve>& type);
    enum class Mode : std::uint8_t { Constant, TwoConstants, Curve, TwoCurves };
    Mode mode = Mode::Constant;
    float constant = 5.0f;
    float constantMin = 0.0f;
    float constantMax = 5.0f;
};
PACTUM_ENUM_NAMES(MinMaxCurve::Mode, "MinMaxCurveMode", Constant, TwoConstants, Curve, TwoCurves);

// Particles as timed records: each lives the system's start lifetime and then goes. Nothing is
// drawn or moved headless; collisions are reported by the physics side (or a test) through
// ReportCollision, which passes them on to the listeners on the system's object.
class ParticleSystem : public Component {
public:
    static void Describe(TypeBuilder<ParticleSystem>& type);
    enum class StopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };

    MinMaxCurve startLifetime;  // seconds
    float rateOverTime = 0.0f;  // particles emitted per second while playing
    int maxParticles = 1000;
    bool playOnAwake = true;
    bool sendCollisionMessages = false;

    // Starts emitting (this system and, with `withChildren`, every system below it).
    void Play(bool withChildren = true);
    // Stops emitting; with StopEmittingAndClear the live particles go at once, otherwise they
    // finish their lifetimes.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return _playing || !_ages.empty(); }
    bool isEmitting() const { return _playing; }
    int particleCount() const { return static_cast<int>(_ages.size()); }

    // One particle hit `other`: tells every ParticleCollisionListener on this object, when
    // collision messages are on.
    void ReportCollision(GameObject& other);

    void Advance(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    template <class F>
    void ForTree(bool withChildren, F&& action);

    std::vector<float> _ages;  // seconds lived, one per live particle
    float _emitDebt = 0.0f;    // fraction of a particle owed by the emission rate
    bool _playing = false;
};
