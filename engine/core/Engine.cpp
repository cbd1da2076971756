#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/ObjectRemap.h"
#include "engine/core/Scene.h"

namespace {

Engine* gCurrentEngine = nullptr;

// A destruction that destroys more objects in OnDestroy is swept in the same frame; this bounds a
// runaway chain (each object destroying a freshly made one).
constexpr std::size_t kMaxDestroyedPerFrame = 1'000'000;

}  // namespace

Engine::Engine(std::uint64_t seed) : _random(seed) {
    _previous = gCurrentEngine;
    gCurrentEngine = this;
}

Engine::~Engine() {
    // Scenes go first, with their OnDisable and OnDestroy calls, while modules are still there.
    while (!_scenes.empty()) {
        UnloadScene(*_scenes.back());
    }
    for (auto it = _slotOrder.rbegin(); it != _slotOrder.rend(); ++it) {
        _slots[*it].reset();
    }
    gCurrentEngine = _previous;
}

Engine* Engine::Current() {
    return gCurrentEngine;
}

std::size_t Engine::NextTypeSlot() {
    static std::size_t next = 0;
    return next++;
}

void Engine::StoreSlot(std::size_t id, void* value, void (*destroy)(void*)) {
    if (id >= _slots.size()) {
        _slots.resize(id + 1);
    }
    _slots[id] = Slot(value, SlotDeleter{destroy});
    _slotOrder.push_back(id);
}

void Engine::RegisterModule(EngineModule& module) {
    _modules.push_back(&module);
    const std::uint32_t steps = module.FrameSteps();
    for (std::size_t step = 0; step < static_cast<std::size_t>(FrameStep::Count); ++step) {
        if ((steps & (1u << step)) != 0) {
            _modulesByStep[step].push_back(&module);
        }
    }
}

// One frame, in the order the game's timing depends on. Changing this order changes the frame
// table of the design notes and the test that pins it.
void Engine::Step(float deltaSeconds) {
    const float unscaled = deltaSeconds > 0.0f ? deltaSeconds : 0.0f;
    _time.unscaledDeltaTime = unscaled;
    _time.deltaTime = unscaled * _time.timeScale;
    _time.unscaledTime += unscaled;
    _time.time += _time.deltaTime;
    ++_time.frameCount;

    RunModules(FrameStep::Input);            // 1. input snapshot
    RunModules(FrameStep::PointerEvents);    // 2. UI and world pointer events
    RunPendingStarts();                      // 3. pending Starts
    RunUpdates();                            // 4. Update
    RunModules(FrameStep::Routines);         // 5. routines waiting for the next frame or seconds
    RunModules(FrameStep::Tweens);           // 6. tweens
    RunLateUpdates();                        // 7. LateUpdate
    RunModules(FrameStep::CameraBrain);      // 8. camera brain,
    RunModules(FrameStep::Render);           //    then rendering (front end only)
    RunModules(FrameStep::EndOfFrame);       // 9. routines waiting for the end of the frame
    RunModules(FrameStep::SceneOperations);  // 10. scene operations advance and fire completions
    DestroyMarked();                         // 11. destruction of marked objects
}

void Engine::RunModules(FrameStep step) {
    auto& modules = _modulesByStep[static_cast<std::size_t>(step)];
    for (std::size_t i = 0; i < modules.size(); ++i) {
        modules[i]->RunFrameStep(step);
    }
}

void Engine::RunPendingStarts() {
    // Components that become pending during these Starts wait for the next frame.
    const std::size_t count = _pendingStarts.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* component = static_cast<Component*>(_objects.Find(_pendingStarts[i]));
        if (component == nullptr) {
            continue;
        }
        component->_startPending = false;
        if (component->_started || !component->_isEnabledActive || component->IsDestroyPending()) {
            continue;
        }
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
        if ((component->_tickFlags & flag) == 0 && index >= 0) {
            list[static_cast<std::size_t>(index)] = nullptr;
            index = -1;
            ++holes;
        }
    }
    CompactTickList(list, holes, Late);
}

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

void Engine::RemoveFromTickLists(Component& component) {
    if (component._updateIndex >= 0) {
        _updateList[static_cast<std::size_t>(component._updateIndex)] = nullptr;
        component._updateIndex = -1;
        ++_updateHoles;
    }
    if (component._lateUpdateIndex >= 0) {
        _lateUpdateList[static_cast<std::size_t>(component._lateUpdateIndex)] = nullptr;
        component._lateUpdateIndex = -1;
        ++_lateUpdateHoles;
    }
}

void Engine::ActivateComponent(Component& component) {
    if (component.IsDestroyPending()) {
        return;
    }
    if (!component._awoken) {
        component._awoken = true;
        Guarded(&component, [&] { component.Awake(); });
    }
    if (!component._enabled || component._isEnabledActive || !component.gameObject().activeInHierarchy()) {
        return;
    }
    component._isEnabledActive = true;
    Guarded(&component, [&] { component.OnEnable(); });
    if (!component._isEnabledActive) {
        return;  // disabled again inside OnEnable
    }
    if (component._started) {
        AddToTickLists(component);
    } else if (!component._startPending) {
        component._startPending = true;
        _pendingStarts.push_back(component.Id());
    }
}

void Engine::RunOnDisable(Component& component) {
    if (component._isEnabledActive) {
        component._isEnabledActive = false;
        RemoveFromTickLists(component);
        Guarded(&component, [&] { component.OnDisable(); });
    }
}

void Engine::RunOnDestroy(Component& component) {
    RemoveFromTickLists(component);
    if (component._awoken) {
        component._awoken = false;  // OnDestroy once
        Guarded(&component, [&] { component.OnDestroy(); });
    }
}

void Engine::DeactivateComponent(Component& component) {
    RunOnDisable(component);
    // Deactivating the object ends the component's routines; disabling the component alone does not.
    if (!component.gameObject().activeInHierarchy()) {
        StopRoutines(component);
    }
}

void Engine::ActivateObjectTree(GameObject& object) {
    const bool parentActive =
        object.parent() != nullptr ? object.parent()->activeInHierarchy() : object.scene().isActivated();
    object.PropagateActive(parentActive);
}

void Engine::StopRoutines(Component& component) {
    if (component.attachedRoutines == 0) {
        return;
    }
    for (EngineModule* module : _modules) {
        module->OnComponentStopped(component);
    }
}

Scene& Engine::CreateScene(std::string name, bool activated) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name), *this));
    Scene& scene = *_scenes.back();
    if (activated) {
        scene.Activate();
    }
    if (_activeScene == nullptr) {
        _activeScene = &scene;
    }
    return scene;
}

void Engine::UnloadScene(Scene& scene) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == _scenes.end()) {
        return;
    }
    while (!scene._roots.empty()) {
        DestroyGameObjectNow(*scene._roots.back());
    }
    // Callbacks may have changed the list; find the scene again before removing it.
    it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    if (_activeScene == &scene) {
        _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
    }
}

Scene* Engine::FindScene(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& Engine::ActiveScene() {
    if (_activeScene == nullptr) {
        CreateScene("Main");
    }
    return *_activeScene;
}

void Engine::MarkTree(GameObject& object) {
    object._destroyPending = true;
    for (auto& component : object._components) {
        component->_destroyPending = true;
    }
    for (auto& child : object._children) {
        MarkTree(*child);
    }
}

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

void Engine::DestroyGameObjectNow(GameObject& object) {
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
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        owned = object._scene->TakeRoot(object);
    }
    // `owned` frees the subtree here; every slot it held reads none from now on.
}

void Engine::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    if (&component == &owner.transform()) {
        return;
    }
    component._destroyPending = true;
    RunOnDisable(component);
    StopRoutines(component);
    RunOnDestroy(component);
    auto& list = owner._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
    }
}

GameObject& Engine::CloneTree(const GameObject& source, Scene& scene, GameObject* parent,
                              ObjectRemap& remap) {
    auto object = std::make_unique<GameObject>(source.Name(), scene);
    GameObject& copy = *object;
    copy._activeSelf = source._activeSelf;
    copy._tag = source._tag;
    copy._layer = source._layer;
    copy._parent = parent;
    remap.Add(source, copy);
    for (std::size_t i = 0; i < source._components.size(); ++i) {
        const Component& original = *source._components[i];
        std::unique_ptr<Component> cloned = original.Clone();
        if (!cloned) {
            Log::Error("Engine: Instantiate cannot copy a component of " + source.Name(), &source);
            continue;
        }
        remap.Add(original, *cloned);
        cloned->SetName(original.Name());
        if (i == 0) {
            copy.ReplaceTransform(std::move(cloned));
        } else {
            copy.Attach(std::move(cloned));
        }
    }
    // Replacing the fresh object's transform keeps that one's (identity) pose: the copy takes the
    // original's.
    copy.transform().CopyLocalPose(source.transform());
    remap.Add(source.transform(), copy.transform());
    for (const auto& child : source._children) {
        CloneTree(*child, scene, &copy, remap);
    }
    if (parent != nullptr) {
        parent->_children.push_back(std::move(object));
    } else {
        scene.AddRoot(std::move(object));
    }
    return copy;
}

namespace {

void RemapTree(GameObject& object, const ObjectRemap& remap) {
    for (const auto& component : object.components()) {
        Guarded(component.get(), [&] { component->RemapReferences(remap); });
    }
    for (const auto& child : object.children()) {
        RemapTree(*child, remap);
    }
}

}  // namespace

GameObject& Engine::CopyDetached(const GameObject& original, Scene& scene) {
    ObjectRemap remap;
    // Built detached (not active), so no component wakes before the whole copy exists.
    GameObject& copy = CloneTree(original, scene, nullptr, remap);
    copy.SetName(original.Name() + "(Clone)");
    RemapTree(copy, remap);
    for (EngineModule* module : _modules) {
        module->OnCopied(copy, remap);  // the registry re-points described fields
    }
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    Scene& scene = parent != nullptr ? parent->gameObject().scene() : original.scene();
    GameObject& copy = CopyDetached(original, scene);
    if (parent != nullptr) {
        copy.transform().SetParent(parent, worldPositionStays);  // wakes the copy when the parent is active
    }
    ActivateObjectTree(copy);
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Scene& scene) {
    GameObject& copy = CopyDetached(original, scene);
    ActivateObjectTree(copy);
    return copy;
}

void Destroy(Object& object) {
    if (Engine* engine = Engine::Current()) {
        engine->Destroy(object);
    }
}

void Destroy(Object* object) {
    if (object != nullptr) {
        Destroy(*object);
    }
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Engine::Current()->Instantiate(original, parent);
}
