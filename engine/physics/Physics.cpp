/*
 * Forwards static ray cast calls and the trigger setting to the PhysicsWorld of the current
 * engine. The world is fetched anew on each call, so no reference to it is kept across a change of
 * engine.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

PhysicsWorld& Physics::World() {
    return Engine::Current()->Module<PhysicsWorld>();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return World().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // Only the yes or no is wanted; the nearest hit is still searched for, then dropped.
    RaycastHit hit;
    return World().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // The Ray constructor scales the direction to unit length, so (0, 0, 5) casts like (0, 0, 1).
    return World().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    World().RaycastAll(ray, hits, maxDistance, layerMask, triggers);
    return hits;
}

bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    World().SetQueriesHitTriggers(hit);
}

Transform* RaycastHit::transform() const {
    // The handle gives null once the collider is destroyed, so callers must expect a null
    // transform.
    Collider* hit = collider.Get();
    return hit != nullptr ? &hit->transform() : nullptr;
}
