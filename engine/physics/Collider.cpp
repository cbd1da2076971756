/*
 * Keeps enabled colliders listed in their engine's PhysicsWorld and converts their local fields
 * into world-space shapes. Enabling adds the collider and disabling removes it. WorldShape() reads
 * the transform on every call and stores nothing, so a shape already returned does not follow
 * later movement.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

int Collider::layer() const {
    return gameObject().layer();
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    gameObject().scene().engine().Module<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    gameObject().scene().engine().Module<PhysicsWorld>().RemoveCollider(*this);
}

namespace {

// The center goes through the whole transform, but the axes are only rotated: they stay unit
// length, and scale enters through halfExtents alone.
Shape OrientedBox(const Transform& transform, glm::vec3 center, glm::vec3 size) {
    Shape shape;
    shape.kind = Shape::Kind::Box;
    const glm::quat rotation = transform.rotation();
    const glm::vec3 scale = transform.lossyScale();
    shape.center = transform.TransformPoint(center);
    shape.axes[0] = rotation * glm::vec3(1, 0, 0);
    shape.axes[1] = rotation * glm::vec3(0, 1, 0);
    shape.axes[2] = rotation * glm::vec3(0, 0, 1);
    // The absolute value keeps extents non-negative under mirroring: size 2 at scale -3 gives 6 *
    // 0.5 = 3.
    shape.halfExtents = glm::abs(size * scale) * 0.5f;
    return shape;
}

}  // namespace

Shape BoxCollider::WorldShape() const {
    return OrientedBox(transform(), _center, _size);
}

Shape SphereCollider::WorldShape() const {
    Shape shape;
    shape.kind = Shape::Kind::Sphere;
    const glm::vec3 scale = glm::abs(transform().lossyScale());
    shape.center = transform().TransformPoint(_center);
    // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, -2, 3)
    // becomes 1.5.
    shape.radius = _radius * std::max({scale.x, scale.y, scale.z});
    return shape;
}

Shape PlaneCollider::WorldShape() const {
    // A box of zero thickness along local Y; the second component of _size runs along local Z.
    return OrientedBox(transform(), _center, {_size.x, 0.0f, _size.y});
}

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.PACTUM_FIELD(_isTrigger);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider>().PACTUM_FIELD(_center).PACTUM_FIELD(_size);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().PACTUM_FIELD(_center).PACTUM_FIELD(_radius);
}

void PlaneCollider::Describe(TypeBuilder<PlaneCollider>& type) {
    type.Base<Collider>().PACTUM_FIELD(_center).PACTUM_FIELD(_size);
}
