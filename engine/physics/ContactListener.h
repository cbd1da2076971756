#pragma once

#include "engine/core/Handle.h"

class Collider;
class GameObject;

// A contact between two solid colliders, as seen from one side: the other collider and its object.
// Valid for the duration of the callback.
struct Collision {
    Collider& collider;
    GameObject& gameObject;
};

// Components that want contact callbacks derive from this and override what they need. The
// callbacks go to every enabled component on an active object of either collider's object (and
// of the object of its rigid body, when that is another one), with the other side as argument:
// triggers when either collider is a trigger, collisions when both are solid.
//
// They run once per contact start and end, at the input step of the frame (before pointer events
// and Update), from the overlaps of that moment. A contact whose collider is disabled, deactivated
// or destroyed ends without an exit callback.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};
