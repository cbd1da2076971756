/*
 * Gives static access to ray casts without passing a PhysicsWorld around. The class holds no state
 * of its own: its calls go to the world of the current engine, so an engine must be current first.
 * Left to their defaults, casts have no length limit, skip the "Ignore Raycast" layer and follow
 * the world's trigger setting.
 */
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

// Ray casts against the current engine's colliders (see PhysicsWorld). Distances are in world
// units; layer masks have one bit per layer.
class Physics {
public:
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    // `hit` is written only when the result is true; on a miss it keeps its old contents.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity,
        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool queriesHitTriggers();
    // Affects only casts that pass UseGlobal; Collide and Ignore override it.
    static void SetQueriesHitTriggers(bool hit);

    static PhysicsWorld& World();
};
