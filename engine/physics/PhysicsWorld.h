#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"

class Engine;
class Rigidbody;

// Whether a query hits triggers: as the world's setting says, never, or always.
enum class QueryTriggerInteraction : std::uint8_t { UseGlobal, Ignore, Collide };

// The engine's colliders: ray casts against them, and the contact test that runs at
// FrameStep::Physics, right after the input snapshot (where a fixed physics step would be), comparing this
// frame's overlaps with the last frame's and calling the enter and exit callbacks of ContactListener. Every
// pair with at least one collider on a rigid body is tested each frame (the levels have few colliders).
// Callbacks are collected first and delivered after the test, so a callback may move, disable or
// destroy colliders; such changes show in the next frame's test.
class PhysicsWorld : public EngineModule {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);

    std::uint32_t FrameSteps() const override { return StepBit(FrameStep::Physics); }
    void RunFrameStep(FrameStep step) override;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);

    // The nearest hit along the ray within maxDistance on the layers of layerMask.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Every hit, nearest first, into `hits` (cleared first).
    void RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                    std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // Whether queries hit triggers when they do not say (default true).
    bool queriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    // Runs the contact test now (what FrameStep::Physics does).
    void UpdateContacts();

private:
    struct Entry {
        Collider* collider;
        const Rigidbody* body;
        Shape shape;
    };
    struct Contact {
        ObjectId a;  // the lower id of the pair
        ObjectId b;
        Handle<Collider> colliderA;
        Handle<Collider> colliderB;
        bool trigger;
    };
    struct ContactEvent {
        Handle<Collider> a;
        Handle<Collider> b;
        bool trigger;
        bool enter;
    };

    template <class F>
    void ForEachHit(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                    QueryTriggerInteraction triggers, F&& onHit) const;
    static bool SamePair(const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }
    static bool PairLess(const Contact& x, const Contact& y);
    static void Deliver(const ContactEvent& event);

    std::vector<Handle<Collider>> _colliders;
    std::vector<Entry> _entries;
    std::vector<Contact> _previous;
    std::vector<Contact> _current;
    std::vector<ContactEvent> _events;
    bool _queriesHitTriggers = true;
};
