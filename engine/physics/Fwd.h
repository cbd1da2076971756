#pragma once

// engine/physics: colliders (box, sphere, plane) with layers and a trigger flag, ray casts, and
// trigger and collision enter/exit callbacks from a per-frame overlap test. There is no dynamics:
// bodies move only when their transforms are moved. Depends on engine/core and engine/data.

class Collider;
class BoxCollider;
class SphereCollider;
class PlaneCollider;
class Rigidbody;
class PhysicsWorld;
class Physics;
class ContactListener;
struct RaycastHit;
struct Collision;
struct LayerMask;
struct Ray;
