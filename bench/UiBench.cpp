/*
 * Times four pieces of per-frame work: the pointer ray cast over a canvas, the physics contact
 * test, a whole engine frame with touch input and a camera blend, and the parsing of rich text.
 * Each benchmark sets up its data in code and runs the measured operation at least once before the
 * allocation counter is made, so first-time growth of buffers stays out of the figures and the
 * loop shows the steady state.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/StandaloneInputModule.h"

#include "bench/AllocCounter.h"

namespace {

// One pointer ray cast over a canvas of N images laid out in a grid, half of them under the point.
void BM_UiRaycastAll(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    Scene& scene = engine.CreateScene("Bench");
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& object = scene.CreateGameObject("Image", &canvasObject);
        object.AddComponent<Image>();
        // The cast is unchecked, so it must come after the object has been made under the canvas
        // and given its Image, when its transform is a RectTransform.
        auto& rect = static_cast<RectTransform&>(object.transform());
        rect.SetSizeDelta({200, 200});
        // Even images sit at the ray's own x of 540. Odd ones sit 440 to the left, more than their
        // width of 200, so the ray misses them: 16 images give 8 hits.
        rect.SetPosition({i % 2 == 0 ? 540.0f : 100.0f, 960.0f, 0.0f});
    }
    EventSystem& events = engine.Module<EventSystem>();
    std::vector<RaycastResult> results;
    events.RaycastAll({540, 960}, results);  // warm the reused buffers
    AllocsCounter allocs(state);
    for (auto _ : state) {
        events.RaycastAll({540, 960}, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UiRaycastAll)->Arg(16)->Arg(256);

// One frame's contact test with N moving spheres on bodies and N static boxes, a few touching.
void BM_PhysicsContacts(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    Scene& scene = engine.CreateScene("Bench");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& mover = scene.CreateGameObject("Mover");
        mover.transform().SetPosition({static_cast<float>(i) * 3.0f, 0.0f, 0.0f});
        mover.AddComponent<Rigidbody>();
        mover.AddComponent<SphereCollider>();
        GameObject& wall = scene.CreateGameObject("Wall");
        // Pairs are 3 apart. Every fourth wall is 0.5 from its mover; the others are at 1.5,
        // halfway to the next mover. With 64 pairs, 16 are close.
        wall.transform().SetPosition({static_cast<float>(i) * 3.0f + (i % 4 == 0 ? 0.5f : 1.5f), 0.0f, 0.0f});
        // A multiple of 4 is even, so all the close walls are triggers and the solid ones all
        // stand at 1.5.
        wall.AddComponent<BoxCollider>().SetIsTrigger(i % 2 == 0);
    }
    PhysicsWorld& world = engine.Module<PhysicsWorld>();
    // Takes in the new contacts once. Nothing moves afterwards, so the timed calls meet the same
    // overlaps each time.
    world.UpdateContacts();
    AllocsCounter allocs(state);
    for (auto _ : state) {
        world.UpdateContacts();
    }
    // Counts colliders, a sphere and a box per pair: 64 pairs are 128 items.
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_PhysicsContacts)->Arg(8)->Arg(64);

// A frame with input, pointer processing, a brain blending between two shots, and nothing else.
void BM_FrameWithUiAndBrain(benchmark::State& state) {
    Engine engine;
    engine.Logger().SetEcho(false);
    Scene& scene = engine.CreateScene("Bench");
    scene.CreateGameObject("EventSystem").AddComponent<StandaloneInputModule>();
    GameObject& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    for (int i = 0; i < 32; ++i) {
        scene.CreateGameObject("Image", &canvasObject).AddComponent<Image>();
    }
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.AddComponent<Camera>();
    CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();
    brain.SetDefaultBlend(CameraBlendStyle::EaseInOut, 1e9f);  // blends for the whole run
    VirtualCamera& a = scene.CreateGameObject("A").AddComponent<VirtualCamera>();
    VirtualCamera& b = scene.CreateGameObject("B").AddComponent<VirtualCamera>();
    // Moved away from the other shot, so that the blend has two different positions to mix.
    b.transform().SetPosition({5, 0, 0});
    InputModule& input = engine.Module<InputModule>();
    input.QueueTouch(0, TouchPhase::Began, {540, 960});
    // Steps once with the touch down and both priorities equal, so the brain has a current shot
    // before the priority changes. Raising it earlier would leave no earlier shot to blend from.
    engine.Step(1.0f / 60.0f);
    a.SetPriority(100);
    engine.Step(1.0f / 60.0f);
    AllocsCounter allocs(state);
    float x = 540.0f;
    for (auto _ : state) {
        // Runs from 540 up to 601 and back to 540, so the finger is at a new place in every frame
        // and pointer movement is always processed.
        x = x > 600.0f ? 540.0f : x + 1.0f;
        input.QueueTouch(0, TouchPhase::Moved, {x, 960.0f});
        engine.Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(brain.IsBlending());
}
BENCHMARK(BM_FrameWithUiAndBrain);

void BM_RichTextParse(benchmark::State& state) {
    const std::string source = "<b>Level</b> 3<size=70%>/5</size> <color=#FF8800>coins</color> <i>left</i>";
    ParsedText parsed;
    // Fills the same ParsedText that the loop reuses, so its buffers already have their size when
    // timing starts.
    RichText::Parse(source, parsed);
    AllocsCounter allocs(state);
    for (auto _ : state) {
        RichText::Parse(source, parsed);
        benchmark::DoNotOptimize(parsed.runs.data());
    }
}
BENCHMARK(BM_RichTextParse);

}  // namespace
