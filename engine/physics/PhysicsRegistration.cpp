#include "engine/physics/PhysicsRegistration.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.RegisterType<Collider>("Collider").Field("_isTrigger", &Collider::_isTrigger);
    registry.RegisterComponent<BoxCollider>("BoxCollider")
        .Base<Collider>()
        .Field("_center", &BoxCollider::_center)
        .Field("_size", &BoxCollider::_size);
    registry.RegisterComponent<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("_center", &SphereCollider::_center)
        .Field("_radius", &SphereCollider::_radius);
    registry.RegisterComponent<PlaneCollider>("PlaneCollider")
        .Base<Collider>()
        .Field("_center", &PlaneCollider::_center)
        .Field("_size", &PlaneCollider::_size);
    registry.RegisterComponent<Rigidbody>("Rigidbody").Field("_isKinematic", &Rigidbody::_isKinematic);
}
