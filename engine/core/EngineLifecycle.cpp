// The engine's lifecycle: the tick lists, pending Starts, activation and deactivation of
// components, and destruction (the destroy queue swept at the end of the frame, and immediate
// destruction). Component.h states the order these hooks run in; this file keeps it.
#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"

namespace {

// A destruction that destroys more objects in OnDestroy is swept in the same frame; this bounds a
// runaway chain (each object destroying a freshly made one).
constexpr std::size_t kMaxDestroyedPerFrame = 1'000'000;

}  // namespace

// Pending Starts are held as ids, not pointers, so a component destroyed while it waits is found
// as null and skipped. The count is taken once and only that many entries are erased at the end:
// with 3 waiting and 2 more queued by their Starts, the first 3 go and the 2 stay for the next
// call.
void Engine::RunPendingStarts() {
    // Components that become pending during these Starts wait for the next frame.
    const std::size_t count = _pendingStarts.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* component = static_cast<Component*>(_objects.Find(_pendingStarts[i]));
        if (component == nullptr) {
            continue;
        }
        // Cleared before the checks below, so a component that was disabled while waiting loses
        // this entry but can be queued again by ActivateComponent when it is next enabled.
        component->_startPending = false;
        if (component->_started || !component->_isEnabledActive || component->IsDestroyPending()) {
            continue;
        }
        // Set before Start runs. If Start disables and re-enables the component, ActivateComponent
        // then puts it in the tick lists instead of queueing a second Start.
        component->_started = true;
        Guarded(component, [&] { component->Start(); });
        if (component->_isEnabledActive) {
            AddToTickLists(*component);
        }
    }
    _pendingStarts.erase(_pendingStarts.begin(), _pendingStarts.begin() + static_cast<std::ptrdiff_t>(count));
}

void Engine::RunUpdates() {
    RunTickList<false>(_updateList, _updateHoles);
}

void Engine::RunLateUpdates() {
    RunTickList<true>(_lateUpdateList, _lateUpdateHoles);
}

// One body for both lists; `Late` is a template argument so each loop calls its hook directly.
template <bool Late>
void Engine::RunTickList(std::vector<Component*>& list, std::size_t& holes) {
    constexpr std::uint8_t flag = Late ? Component::kTicksLateUpdate : Component::kTicksUpdate;
    // Components added to the list during the loop wait for the next frame.
    const std::size_t count = list.size();
    // Walks by index because a hook may append to the list and make the vector reallocate.
    // Removals only null a slot, so positions hold still until the compaction after the loop.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (component == nullptr || component->IsDestroyPending()) {
            continue;
        }
        Guarded(component, [&] {
            if constexpr (Late) {
                component->LateUpdate();
            } else {
                component->Update();
            }
        });
        // The base hooks clear their flag: a component that does not override one leaves its list.
        std::int32_t& index = Late ? component->_lateUpdateIndex : component->_updateIndex;
        // The hook may already have disabled the component, in which case RemoveFromTickLists has
        // set the index to -1 and counted the hole. Testing the index avoids counting it twice.
        if ((component->_tickFlags & flag) == 0 && index >= 0) {
            list[static_cast<std::size_t>(index)] = nullptr;
            index = -1;
            ++holes;
        }
    }
    CompactTickList(list, holes, Late);
}

// Closes the gaps while keeping the order, and rewrites each moved component's stored index. For
// [A, null, C], C moves from slot 2 to slot 1, its index becomes 1 and the list shrinks to 2.
void Engine::CompactTickList(std::vector<Component*>& list, std::size_t& holes, bool late) {
    if (holes == 0) {
        return;
    }
    std::size_t write = 0;
    for (std::size_t read = 0; read < list.size(); ++read) {
        if (Component* component = list[read]) {
            (late ? component->_lateUpdateIndex : component->_updateIndex) = static_cast<std::int32_t>(write);
            list[write++] = component;
        }
    }
    list.resize(write);
    holes = 0;
}

// A negative index means "not in that list", so calling this again for a listed component adds
// nothing. RunPendingStarts relies on that when Start itself has re-enabled the component.
void Engine::AddToTickLists(Component& component) {
    if ((component._tickFlags & Component::kTicksUpdate) != 0 && component._updateIndex < 0) {
        component._updateIndex = static_cast<std::int32_t>(_updateList.size());
        _updateList.push_back(&component);
    }
    if ((component._tickFlags & Component::kTicksLateUpdate) != 0 && component._lateUpdateIndex < 0) {
        component._lateUpdateIndex = static_cast<std::int32_t>(_lateUpdateList.size());
        _lateUpdateList.push_back(&component);
    }
}

// Nulls the slot instead of erasing it, so a loop running over the list and the indices stored in
// the other components stay valid. CompactTickList reclaims the slot later.
void Engine::RemoveFromTickLists(Component& component) {
    if (component._updateIndex >= 0) {
        PACTUM_ASSERT(static_cast<std::size_t>(component._updateIndex) < _updateList.size() &&
                          _updateList[static_cast<std::size_t>(component._updateIndex)] == &component,
                      "a component's Update index does not point back at it");
        _updateList[static_cast<std::size_t>(component._updateIndex)] = nullptr;
        component._updateIndex = -1;
        ++_updateHoles;
    }
    if (component._lateUpdateIndex >= 0) {
        PACTUM_ASSERT(static_cast<std::size_t>(component._lateUpdateIndex) < _lateUpdateList.size() &&
                          _lateUpdateList[static_cast<std::size_t>(component._lateUpdateIndex)] == &component,
                      "a component's LateUpdate index does not point back at it");
        _lateUpdateList[static_cast<std::size_t>(component._lateUpdateIndex)] = nullptr;
        component._lateUpdateIndex = -1;
        ++_lateUpdateHoles;
    }
}

void Engine::ActivateComponent(Component& component) {
    if (component.IsDestroyPending()) {
        return;
    }
    // Awake comes before the enabled check, so a disabled component still gets it once. The flag
    // is set first so that a nested activation from inside Awake does not run it again.
    if (!component._awoken) {
        component._awoken = true;
        Guarded(&component, [&] { component.Awake(); });
    }
    // Read after Awake, which may have disabled the component, deactivated its object or already
    // enabled it through a nested call.
    if (!component._enabled || component._isEnabledActive || !component.gameObject().activeInHierarchy()) {
        return;
    }
    // Set before OnEnable, so that disabling the component inside the hook gets past
    // RunOnDisable's test and gives the matching OnDisable.
    component._isEnabledActive = true;
    Guarded(&component, [&] { component.OnEnable(); });
    if (!component._isEnabledActive) {
        return;  // disabled again inside OnEnable
    }
    // A component that has started rejoins at the end of its tick lists, so disabling and
    // re-enabling can change its place in the order. One that has not started waits for
    // RunPendingStarts.
    if (component._started) {
        AddToTickLists(component);
    } else if (!component._startPending) {
        component._startPending = true;
        _pendingStarts.push_back(component.Id());
    }
}

// Does nothing unless OnEnable's flag is set, which keeps the two hooks paired. A pending Start
// entry stays queued and is dropped by RunPendingStarts if the component is still disabled then.
void Engine::RunOnDisable(Component& component) {
    if (component._isEnabledActive) {
        component._isEnabledActive = false;
        RemoveFromTickLists(component);
        Guarded(&component, [&] { component.OnDisable(); });
    }
}

// A component that never had Awake gets no OnDestroy.
void Engine::RunOnDestroy(Component& component) {
    RemoveFromTickLists(component);
    if (component._awoken) {
        component._awoken = false;  // OnDestroy once
        Guarded(&component, [&] { component.OnDestroy(); });
    }
}

// GameObject::PropagateActive clears the object's active flag before calling this, which is how
// the check below tells deactivation from plain disabling.
void Engine::DeactivateComponent(Component& component) {
    RunOnDisable(component);
    // Deactivating the object ends the component's routines; disabling the component alone does not.
    if (!component.gameObject().activeInHierarchy()) {
        StopRoutines(component);
    }
}

// When reparenting has already woken a fresh copy, PropagateActive sees no change and returns, so
// Instantiate can call this in either case.
void Engine::ActivateObjectTree(GameObject& object) {
    const bool parentActive =
        object.parent() != nullptr ? object.parent()->activeInHierarchy() : object.scene().isActivated();
    object.PropagateActive(parentActive);
}

void Engine::StopRoutines(Component& component) {
    if (component._attachedRoutines == 0) {
        return;
    }
    for (EngineModule* module : _modules) {
        module->StopRoutinesOf(component);
    }
}

// Marks the whole subtree at once, without running hooks. From then on its components are skipped
// by pending Starts, the tick loops and ActivateComponent, though they are still allocated.
void Engine::MarkTree(GameObject& object) {
    object._destroyPending = true;
    for (auto& component : object._components) {
        component->_destroyPending = true;
    }
    for (auto& child : object._children) {
        MarkTree(*child);
    }
}

// Only the id of the object passed in is queued. Destroying a parent and then its child queues one
// id, since the child is already marked and returns early.
void Engine::Destroy(Object& object) {
    if (object._destroyPending) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        MarkTree(*gameObject);
    } else if (dynamic_cast<Transform*>(&object) != nullptr) {
        Log::Error("Engine: a Transform cannot be destroyed on its own; destroy its game object", &object);
        return;
    } else {
        object._destroyPending = true;
    }
    _destroyQueue.push_back(object.Id());
}

// Does not stop at an object already marked, so one queued by Destroy can still be destroyed at
// once. Its leftover id then finds nothing in DestroyMarked.
void Engine::DestroyImmediate(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        MarkTree(*gameObject);
    }
    object._destroyPending = true;
    DestroyObjectNow(object);
}

void Engine::DestroyMarked() {
    for (std::size_t i = 0; i < _destroyQueue.size() && i < kMaxDestroyedPerFrame; ++i) {
        if (Object* object = _objects.Find(_destroyQueue[i])) {
            DestroyObjectNow(*object);
        }
    }
    _destroyQueue.clear();
}

void Engine::DestroyObjectNow(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    } else if (auto* scene = dynamic_cast<Scene*>(&object)) {
        UnloadScene(*scene);
    } else {
        Log::Warning("Engine: only game objects, components and scenes can be destroyed", &object);
    }
}

void Engine::DisableTree(GameObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        RunOnDisable(component);
        // Needed even for a component that was already disabled, because disabling alone leaves
        // its routines running.
        StopRoutines(component);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        DisableTree(*object._children[i]);
    }
}

void Engine::DestroyCallbacksTree(GameObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        RunOnDestroy(*object._components[i]);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) {
        DestroyCallbacksTree(*object._children[i]);
    }
}

// Marks the tree again to catch components or children added since Destroy marked it. The hooks
// run while the object is still linked to its parent or scene; ownership is taken out only
// afterwards.
void Engine::DestroyGameObjectNow(GameObject& object) {
    ChangeStamp::Note();
    MarkTree(object);
    // OnDisable over the whole subtree first, then OnDestroy over it, both going down.
    DisableTree(object);
    DestroyCallbacksTree(object);
    object._activeInHierarchy = false;
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object._parent) {
        auto& siblings = parent->_children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
        PACTUM_ASSERT(it != siblings.end(), "a destroyed object is missing from its parent's children");
        if (it != siblings.end()) {
            // Ownership moves out before the erase, so the subtree is freed at the end of the
            // function and not while the sibling vector is being shifted.
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        owned = object._scene->TakeRoot(object);
    }
    // `owned` frees the subtree here; every slot it held reads none from now on.
}

void Engine::DestroyComponentNow(Component& component) {
    ChangeStamp::Note();
    GameObject& owner = component.gameObject();
    // The transform is the object's first component and goes only with the object itself.
    if (&component == &owner.transform()) {
        return;
    }
    // Marked before the hooks, so an attempt to re-enable the component from OnDisable is turned
    // away by ActivateComponent.
    component._destroyPending = true;
    RunOnDisable(component);
    StopRoutines(component);
    RunOnDestroy(component);
    auto& list = owner._components;
    // Searched for only after the hooks, which may have added or removed components and so shifted
    // positions.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
    }
}
