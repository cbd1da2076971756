#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// The frame, the modules and the scenes. The lifecycle (tick lists, pending Starts, activation,
// the destroy queue and its sweep) is in EngineLifecycle.cpp; copying (Instantiate) in
// EngineCopy.cpp.

namespace {

Engine* gCurrentEngine = nullptr;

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

    RunModules(FrameStep::Input);            // 1. input snapshot,
    RunModules(FrameStep::Physics);          //    then physics contacts and their callbacks
    RunModules(FrameStep::PointerEvents);    // 2. UI and world pointer events
    RunPendingStarts();                      // 3. pending Starts
    RunUpdates();                            // 4. Update
    RunModules(FrameStep::Routines);         // 5. routines waiting for the next frame or seconds
    RunModules(FrameStep::Tweens);           // 6. tweens
    RunLateUpdates();                        // 7. LateUpdate
    RunModules(FrameStep::CameraBrain);      // 8. camera brain,
    RunModules(FrameStep::Render);           //    then rendering (front end only)
    RunModules(FrameStep::EndOfFrame);       // 9. routines waiting for the end of the frame
    RunModules(FrameStep::SceneOperations);  // 10. scene operations advance and fire completions,
    RunModules(FrameStep::Save);             //     then saved stores write what changed
    DestroyMarked();                         // 11. destruction of marked objects
}

void Engine::RunModules(FrameStep step) {
    auto& modules = _modulesByStep[static_cast<std::size_t>(step)];
    for (std::size_t i = 0; i < modules.size(); ++i) {
        modules[i]->RunFrameStep(step);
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
    PACTUM_ASSERT(Engine::Current() != nullptr, "Instantiate needs a current engine");
    return Engine::Current()->Instantiate(original, parent);
}
