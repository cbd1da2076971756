/*
 * Answers ray casts over the registered colliders and turns per-frame overlaps into enter and exit
 * callbacks. Both kinds of ray cast share one filter, ForEachHit, and differ only in what they
 * keep. The contact test takes a snapshot of the live colliders, builds a sorted list of touching
 * pairs, compares it with the list of the last run and queues the differences as events. Delivery
 * comes last and looks up each collider again through its handle, because callbacks may destroy
 * the objects that later events refer to.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Rigidbody.h"

PhysicsWorld::PhysicsWorld(Engine& /*engine*/) {}

void PhysicsWorld::RunFrameStep(FrameStep step) {
    if (step == FrameStep::Physics) {
        UpdateContacts();
    }
}

void PhysicsWorld::AddCollider(Collider& collider) {
    // Duplicates are not checked for, so a collider must be added once; a second entry would be
    // reported twice by RaycastAll.
    _colliders.emplace_back(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    const Handle<Collider> handle(collider);
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), handle), _colliders.end());
}

template <class F>
void PhysicsWorld::ForEachHit(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                              QueryTriggerInteraction triggers, F&& onHit) const {
    // An explicit Collide or Ignore wins over the world's setting: Ignore gives false even while
    // _queriesHitTriggers is true.
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
    for (const Handle<Collider>& handle : _colliders) {
        Collider* collider = handle.Get();
        if (collider == nullptr || !collider->isActiveAndEnabled() ||
            (collider->isTrigger() && !hitTriggers) || !LayerMask::Contains(layerMask, collider->layer())) {
            continue;
        }
        if (auto shapeHit = RaycastShape(collider->WorldShape(), ray, maxDistance)) {
            onHit(RaycastHit{shapeHit->point, shapeHit->normal, shapeHit->distance, handle});
        }
    }
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers) const {
    bool found = false;
    ForEachHit(ray, maxDistance, layerMask, triggers, [&](const RaycastHit& candidate) {
        // With equal distances the collider registered first stays, since only a strictly nearer
        // one replaces it. `hit` is not touched when nothing is found.
        if (!found || candidate.distance < hit.distance) {
            hit = candidate;
            found = true;
        }
    });
    return found;
}

void PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                              std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    hits.clear();
    ForEachHit(ray, maxDistance, layerMask, triggers, [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) {
            return x.distance < y.distance;
        }
        // Breaks ties by id, so hits at the same distance come out in a repeatable order;
        // std::sort alone does not promise one.
        return x.collider.Id().Packed() < y.collider.Id().Packed();
    });
}

bool PhysicsWorld::PairLess(const Contact& x, const Contact& y) {
    if (x.a != y.a) {
        return x.a.Packed() < y.a.Packed();
    }
    return x.b.Packed() < y.b.Packed();
}

void PhysicsWorld::UpdateContacts() {
    // The entries hold raw pointers, which are good only until callbacks run. Storing the body and
    // shape here computes them once per collider instead of once per pair.
    _entries.clear();
    for (const Handle<Collider>& handle : _colliders) {
        Collider* collider = handle.Get();
        if (collider != nullptr && collider->isActiveAndEnabled() && !collider->IsDestroyPending()) {
            _entries.push_back({collider, collider->attachedRigidbody(), collider->WorldShape()});
        }
    }
    _current.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        for (std::size_t j = i + 1; j < _entries.size(); ++j) {
            const Entry& x = _entries[i];
            const Entry& y = _entries[j];
            // The cheap body tests come before the overlap test. Equal bodies mean parts of one
            // moving object, which do not touch each other.
            if ((x.body == nullptr && y.body == nullptr) || x.body == y.body ||
                !ShapesOverlap(x.shape, y.shape)) {
                continue;
            }
            Contact contact{x.collider->Id(), y.collider->Id(), x.collider, y.collider,
                            x.collider->isTrigger() || y.collider->isTrigger()};
            // Puts the lower id first, so a pair has the same key in each frame whatever the order
            // of _colliders. Ids that pack to 9 and 4 are stored as a = 4, b = 9. The trigger flag
            // is symmetric and needs no swap.
            if (contact.b.Packed() < contact.a.Packed()) {
                std::swap(contact.a, contact.b);
                std::swap(contact.colliderA, contact.colliderB);
            }
            _current.push_back(contact);
        }
    }
    // The binary searches below need this order, both now and in the next run, when this list has
    // become _previous.
    std::sort(_current.begin(), _current.end(), PairLess);

    // Ends first, then starts, each in pair order.
    _events.clear();
    for (const Contact& old : _previous) {
        auto it = std::lower_bound(_current.begin(), _current.end(), old, PairLess);
        // Only the ids are compared, so switching a collider's trigger flag during a contact
        // raises no event; the exit later uses the flag stored in the last run that saw the
        // contact.
        if (it != _current.end() && SamePair(*it, old)) {
            continue;
        }
        Collider* a = old.colliderA.Get();
        Collider* b = old.colliderB.Get();
        // A contact dropped here is gone from the new list too, so a collider enabled again while
        // still overlapping gets a fresh enter.
        if (a != nullptr && b != nullptr && a->isActiveAndEnabled() && b->isActiveAndEnabled()) {
            _events.push_back({old.colliderA, old.colliderB, old.trigger, false});
        }
    }
    for (const Contact& now : _current) {
        auto it = std::lower_bound(_previous.begin(), _previous.end(), now, PairLess);
        if (it == _previous.end() || !SamePair(*it, now)) {
            _events.push_back({now.colliderA, now.colliderB, now.trigger, true});
        }
    }
    // Done before delivery, so the new state is already in place when callbacks run. The old
    // list's storage is reused in the next run.
    std::swap(_previous, _current);
    for (std::size_t i = 0; i < _events.size(); ++i) {
        Deliver(_events[i]);
    }
}

namespace {

// Calls `call(listener)` on the enabled listeners of `object`.
template <class F>
void CallListeners(GameObject& object, F&& call) {
    const Handle<GameObject> alive(&object);  // a callback may destroy the object at once
    // `alive` is tested before the object is touched, and the size is read again on each pass
    // because a callback may change the component list.
    for (std::size_t i = 0; alive && i < object.components().size(); ++i) {
        Component* component = object.components()[i].get();
        auto* listener = dynamic_cast<ContactListener*>(component);
        // Checked just before the call, so a listener that an earlier callback disabled is
        // skipped.
        if (listener != nullptr && component->isActiveAndEnabled()) {
            Guarded(component, [&] { call(*listener); });
        }
    }
}

void DeliverToSide(Collider& self, Collider& other, bool trigger, bool enter) {
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    // A body on the collider's own object adds no second target, otherwise its listeners would be
    // called twice.
    if (Rigidbody* body = self.attachedRigidbody(); body != nullptr && &body->gameObject() != targets[0]) {
        targets[1] = &body->gameObject();
    }
    const Collision collision{other, other.gameObject()};
    for (GameObject* target : targets) {
        if (target == nullptr) {
            continue;
        }
        CallListeners(*target, [&](ContactListener& listener) {
            if (trigger) {
                enter ? listener.OnTriggerEnter(other) : listener.OnTriggerExit(other);
            } else {
                enter ? listener.OnCollisionEnter(collision) : listener.OnCollisionExit(collision);
            }
        });
    }
}

}  // namespace

void PhysicsWorld::Deliver(const ContactEvent& event) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    // A callback of an earlier event may have destroyed either collider; the event is then dropped
    // for both sides.
    if (a == nullptr || b == nullptr) {
        return;
    }
    DeliverToSide(*a, *b, event.trigger, event.enter);
    // The first side's callbacks may have destroyed a collider, so the old pointers cannot be
    // reused for the second side.
    a = event.a.Get();
    b = event.b.Get();
    if (a != nullptr && b != nullptr) {
        DeliverToSide(*b, *a, event.trigger, event.enter);
    }
}
