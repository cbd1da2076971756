/*
 * Registers with the engine's EventSystem while enabled and turns a screen point into hits on
 * world colliders. Raycast asks the Camera on the same object for a ray, lets PhysicsWorld fill a
 * reused hit buffer and appends one result per hit to the caller's list, leaving earlier entries
 * in place.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"

void PhysicsRaycaster::OnEnable() {
    gameObject().scene().engine().Module<EventSystem>().AddRaycaster(*this);
}

void PhysicsRaycaster::OnDisable() {
    gameObject().scene().engine().Module<EventSystem>().RemoveRaycaster(*this);
}

void PhysicsRaycaster::Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& results) const {
    const Camera* camera = gameObject().GetComponent<Camera>();
    // The camera is looked up on each call, so disabling it stops the hits without unregistering
    // the raycaster.
    if (camera == nullptr || !camera->isActiveAndEnabled()) {
        return;
    }
    const glm::vec3 viewport = camera->ScreenToViewportPoint(glm::vec3(screenPoint, 0.0f));
    // A point outside the camera's own viewport hits nothing, which matters when the camera covers
    // only part of the screen.
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    // A collider's layer must be in both masks. The buffer is a mutable member, so calls on one
    // raycaster must not overlap.
    gameObject().scene().engine().Module<PhysicsWorld>().RaycastAll(
        ray, _hits, camera->farClipPlane() - camera->nearClipPlane(), _eventMask & camera->cullingMask());
    for (const RaycastHit& hit : _hits) {
        Collider* collider = hit.collider.Get();
        RaycastResult result;
        result.gameObject = &collider->gameObject();
        result.distance = hit.distance;
        result.isWorld = true;
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        result.screenPosition = screenPoint;
        results.push_back(result);
    }
}

namespace {

// These adapters expose the raw integer mask as a LayerMask property.
LayerMask EventMaskOf(const PhysicsRaycaster& raycaster) {
    return LayerMask{raycaster.eventMask()};
}

void SetEventMaskFrom(PhysicsRaycaster& raycaster, LayerMask mask) {
    raycaster.SetEventMask(mask.value);
}

}  // namespace

void PhysicsRaycaster::Describe(TypeBuilder<PhysicsRaycaster>& type) {
    type.Property<&EventMaskOf, &SetEventMaskFrom>("_eventMask");
}
