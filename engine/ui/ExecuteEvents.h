#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"

// Delivery of UI events to the components that answer them (interfaces of EventHandlers.h).
namespace ExecuteEvents {

// Whether `object` has an enabled component on an active object answering H.
template <class H>
bool CanHandle(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() && dynamic_cast<H*>(component.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

// The nearest object from `start` upwards that answers H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* object = start; object != nullptr; object = object->parent()) {
        if (CanHandle<H>(*object)) {
            return object;
        }
    }
    return nullptr;
}

// Calls `call(handler)` on every enabled component of `object` answering H, each guarded. Returns
// whether there was one. The component list is re-read each time, since a handler may change it.
template <class H, class F>
bool Execute(GameObject* object, F&& call) {
    if (object == nullptr) {
        return false;
    }
    bool handled = false;
    const Handle<GameObject> alive(object);
    for (std::size_t i = 0; alive && i < object->components().size(); ++i) {
        Component* component = object->components()[i].get();
        auto* handler = dynamic_cast<H*>(component);
        if (handler == nullptr || !component->isActiveAndEnabled()) {
            continue;
        }
        handled = true;
        Guarded(component, [&] { call(*handler); });
    }
    return handled;
}

// Execute on the nearest object from `start` upwards that answers H; returns that object or null.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* target = GetEventHandler<H>(start);
    Execute<H>(target, call);
    return target;
}

}  // namespace ExecuteEvents
