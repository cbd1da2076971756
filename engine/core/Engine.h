#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

class Component;
class GameObject;
class Object;
class ObjectRemap;
class Scene;
class Transform;

// The engine: owns everything a process-wide engine would (the object table, log, time, random
// numbers, scenes, tick lists, the modules such as routines and tweens, and the class-wide state
// of game classes), so that each test builds a fresh engine and nothing leaks between tests.
//
// Constructing an Engine makes it the current one (Engine::Current(), Log::Current()) until it is
// destroyed; engines nest like scopes. Everything runs on one thread.
//
// Step(dt) runs one frame; it never owns the loop, so any front end can drive it.
class Engine {
public:
    explicit Engine(std::uint64_t seed = 0x5EED);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // One frame of `deltaSeconds` (unscaled; game time advances by deltaSeconds * timeScale).
    void Step(float deltaSeconds);

    ObjectTable& Objects() { return _objects; }
    Log& Logger() { return _log; }
    TimeState& time() { return _time; }
    Random& random() { return _random; }

    // Scenes. CreateScene makes an activated scene; a loader passes activated = false, builds the
    // scene and calls Scene::Activate.
    Scene& CreateScene(std::string name, bool activated = true);
    // Destroys every object of the scene at once (OnDisable, OnDestroy) and removes it.
    void UnloadScene(Scene& scene);
    Scene* FindScene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
    // The scene new objects go to when none is named: the first scene, made on demand.
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene) { _activeScene = &scene; }

    // Marks a game object (with its subtree) or a component for destruction at the end of the
    // frame. It is skipped by Update and LateUpdate from now on; handles read live until then.
    // A second Destroy of the same object does nothing.
    void Destroy(Object& object);
    // Destroys at once: OnDisable, OnDestroy, then the memory. For editor-like code and unloads.
    void DestroyImmediate(Object& object);

    // Copies `original` and its subtree under `parent` (or to the root of the original's scene).
    // When the copy is active, its components get Awake and OnEnable inside this call.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject& Instantiate(const GameObject& original, Scene& scene);

    // The engine's single instance of a module (made on first use with T(Engine&)).
    template <class T>
    T& Module() {
        static_assert(std::is_base_of_v<EngineModule, T>, "Module<T> needs an EngineModule");
        const std::size_t id = TypeSlot<T>();
        if (id >= _slots.size() || !_slots[id]) {
            auto* module = new T(*this);
            StoreSlot(id, module, [](void* p) { delete static_cast<T*>(p); });
            RegisterModule(*module);
        }
        return *static_cast<T*>(_slots[id].get());
    }
    // The module if it was made, else null.
    template <class T>
    T* FindModule() const {
        const std::size_t id = TypeSlot<T>();
        return id < _slots.size() ? static_cast<T*>(_slots[id].get()) : nullptr;
    }
    // Class-wide state of a game class, one per engine (made on first use with T()).
    template <class T>
    T& Statics() {
        const std::size_t id = TypeSlot<T>();
        if (id >= _slots.size() || !_slots[id]) {
            StoreSlot(id, new T(), [](void* p) { delete static_cast<T*>(p); });
        }
        return *static_cast<T*>(_slots[id].get());
    }

    // Counts of what the tick lists hold (for tests and the headless summary).
    std::size_t UpdateCount() const { return _updateList.size() - _updateHoles; }
    std::size_t LateUpdateCount() const { return _lateUpdateList.size() - _lateUpdateHoles; }

private:
    // Lifecycle plumbing for GameObject and Component (EngineLifecycle.cpp).
    friend class Component;
    friend class GameObject;
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void ActivateObjectTree(GameObject& object);
    // A component about to be freed without the destroy path (a replaced Transform): leaves the
    // tick lists so nothing points at it.
    void ForgetComponent(Component& component) { RemoveFromTickLists(component); }

    struct SlotDeleter {
        void (*destroy)(void*) = nullptr;
        void operator()(void* p) const {
            if (destroy != nullptr) {
                destroy(p);
            }
        }
    };
    using Slot = std::unique_ptr<void, SlotDeleter>;

    static std::size_t NextTypeSlot();
    template <class T>
    static std::size_t TypeSlot() {
        static const std::size_t slot = NextTypeSlot();
        return slot;
    }
    void StoreSlot(std::size_t id, void* value, void (*destroy)(void*));
    void RegisterModule(EngineModule& module);

    void RunModules(FrameStep step);
    void RunPendingStarts();
    void RunUpdates();
    void RunLateUpdates();
    template <bool Late>
    void RunTickList(std::vector<Component*>& list, std::size_t& holes);
    void DestroyMarked();

    void AddToTickLists(Component& component);
    void RemoveFromTickLists(Component& component);
    static void CompactTickList(std::vector<Component*>& list, std::size_t& holes, bool late);

    // OnDisable when the component is enabled and active (it leaves the tick lists first).
    void RunOnDisable(Component& component);
    // OnDestroy, once, for a component that had Awake.
    void RunOnDestroy(Component& component);
    void DestroyObjectNow(Object& object);
    void DestroyGameObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DisableTree(GameObject& object);
    void DestroyCallbacksTree(GameObject& object);
    void MarkTree(GameObject& object);
    void StopRoutines(Component& component);
    GameObject& CloneTree(const GameObject& source, Scene& scene, GameObject* parent, ObjectRemap& remap);
    // The copy of `original` for Instantiate, at the root of `scene`, not yet woken.
    GameObject& CopyDetached(const GameObject& original, Scene& scene);

    // Declared first: destroyed last, after every object that holds a slot in it.
    ObjectTable _objects;
    Log _log;
    Log::Scope _logScope{_log};
    Engine* _previous = nullptr;
    TimeState _time;
    Random _random;

    std::vector<Slot> _slots;             // modules and statics, by type slot
    std::vector<std::size_t> _slotOrder;  // creation order, destroyed in reverse
    std::vector<EngineModule*> _modulesByStep[static_cast<std::size_t>(FrameStep::Count)];
    std::vector<EngineModule*> _modules;

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;

    std::vector<Component*> _updateList;
    std::vector<Component*> _lateUpdateList;
    std::size_t _updateHoles = 0;
    std::size_t _lateUpdateHoles = 0;
    std::vector<ObjectId> _pendingStarts;
    std::vector<ObjectId> _destroyQueue;
};

// Shorthands for game code: the current engine's Destroy and Instantiate.
void Destroy(Object& object);
void Destroy(Object* object);
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
