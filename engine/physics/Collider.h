#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/physics/Shape.h"

class Rigidbody;

// The base of the physics volumes. A collider takes part in ray casts and contacts while it is
// enabled on an active object; its layer is its object's layer. A trigger is a volume that reports
// what enters and leaves it and that ray casts hit only when asked to (see Physics). Sizes follow
// the object's world scale (a sphere by its largest axis).
class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& type);
    Collider() = default;
    Collider(const Collider& other) : Component(other), _isTrigger(other._isTrigger) {}

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }
    int layer() const;
    // The rigid body on this object or the nearest ancestor, or null.
    Rigidbody* attachedRigidbody() const;

    // The volume in world space now.
    virtual Shape WorldShape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isTrigger = false;
};

// An axis-aligned box in the object's space: centre and full size.
class BoxCollider : public Collider {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    glm::vec3 center() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    glm::vec3 size() const { return _size; }
    void SetSize(glm::vec3 size) { _size = size; }

    Shape WorldShape() const override;

private:
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
};

class SphereCollider : public Collider {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    glm::vec3 center() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    float radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    Shape WorldShape() const override;

private:
    glm::vec3 _center{0.0f};
    float _radius = 0.5f;
};

// A flat rectangle in the object's XZ plane, facing +Y (the ground of a level, a contract sheet):
// centre and size (x, z). It has no thickness; rays hit it from either side.
class PlaneCollider : public Collider {
public:
    static void Describe(TypeBuilder<PlaneCollider>& type);
    PlaneCollider() = default;
    PlaneCollider(const PlaneCollider&) = default;

    glm::vec3 center() const { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    glm::vec2 size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }

    Shape WorldShape() const override;

private:
    glm::vec3 _center{0.0f};
    glm::vec2 _size{10.0f, 10.0f};
};
