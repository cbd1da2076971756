#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

class GameObject;
class Transform;
class Engine;
class ObjectRemap;

// The base of everything attached to a GameObject. The engine calls the lifecycle hooks below at
// fixed moments; the game's timing depends on this order exactly.
//
// | hook         | when                                                                        |
// |--------------|-----------------------------------------------------------------------------|
// | Awake()      | once, when the object is first active in the hierarchy (scene activation,   |
// |              | Instantiate, AddComponent on an active object), even if the component is    |
// |              | disabled                                                                    |
// | OnEnable()   | right after Awake when enabled, and each time the component becomes enabled |
// |              | while its object is active in the hierarchy                                 |
// | Start()      | once, before the first Update, only if enabled and active at that moment    |
// | Update()     | every frame, enabled and active components (after all pending Starts)       |
// | LateUpdate() | every frame, after every Update, routine and tween of the frame             |
// | OnDisable()  | when an enabled component leaves the active state (its object deactivates   |
// |              | or it is disabled) and before destruction                                   |
// | OnDestroy()  | when the component or its object is destroyed; only if Awake ran            |
//
// Propagation goes down the hierarchy: activation and deactivation visit an object, then its
// children in sibling order; on each object the components are visited in their list order, and
// each gets Awake then at once OnEnable before the next component is visited.
//
// Only components whose class overrides Update or LateUpdate stay in the engine's tick lists: the
// base Update and LateUpdate mark the component as not ticking, and the engine drops it from that
// list after the first call, so an empty Update costs nothing per frame. An override must therefore
// never call the base Update or LateUpdate.
//
// Components are made through GameObject::AddComponent<T>() (or Component::Create<T>()), which also
// records how to copy one (for Instantiate) when T is copy-constructible.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    // The enabled flag of a behaviour. Setting it runs OnEnable/OnDisable when the object is active.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    // True when enabled and the object is active in the hierarchy (OnEnable ran, OnDisable not yet).
    bool isActiveAndEnabled() const { return _isEnabledActive; }

    // After the game object is copied by Instantiate, before the copy wakes: points run-time handles
    // that no registry sees (members set by code, not described fields) from the original subtree
    // at the copies. Described fields (handles, lists of them, records holding them, scene events)
    // are re-pointed by the registry; an override must not repeat them. The default does nothing.
    virtual void RemapReferences(const ObjectRemap& remap);

    // A copy of this component for Instantiate, or null when the type cannot be copied.
    std::unique_ptr<Component> Clone() const { return _cloner != nullptr ? _cloner(*this) : nullptr; }

    // A new, detached T that Instantiate knows how to copy (when T is copy-constructible), for
    // GameObject::AddComponent and the registry's factories.
    template <class T, class... Args>
    static std::unique_ptr<T> Create(Args&&... args);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _tickFlags &= static_cast<std::uint8_t>(~kTicksUpdate); }
    virtual void LateUpdate() { _tickFlags &= static_cast<std::uint8_t>(~kTicksLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;

    enum TickFlags : std::uint8_t { kTicksUpdate = 1, kTicksLateUpdate = 2 };
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* _gameObject = nullptr;  // the owner; set when added, never changes
    Cloner _cloner = nullptr;
    std::int32_t _updateIndex = -1;      // place in the engine's Update list, or -1
    std::int32_t _lateUpdateIndex = -1;  // place in the engine's LateUpdate list, or -1
    std::uint8_t _tickFlags = kTicksUpdate | kTicksLateUpdate;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startPending = false;
    bool _isEnabledActive = false;
    // Routines attached to this component (kept by the routine scheduler, so that deactivation and
    // destruction only ask it when there is something to stop).
    std::uint32_t _attachedRoutines = 0;
};

template <class T, class... Args>
std::unique_ptr<T> Component::Create(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "Create needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_copy_constructible_v<T>) {
        static_cast<Component&>(*component)._cloner =
            [](const Component& source) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(source));
        };
    }
    return component;
}
