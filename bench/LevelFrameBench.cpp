#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/InputModule.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameRegistration.h"
#include "game/publisher/sdk/SDKSetup.h"
#include "game/variables/IntVariable.h"

#include "bench/AllocCounter.h"
#include "tests/support/TestEngine.h"

namespace {

// The real game started headless and stepped until the first level's scene has settled (its
// characters standing, the camera on the player), so the timed frames are the steady state of play.
// It is started as level 4, which plays the same scene without the opening dialogue over it (that
// dialogue hides the level's world while it runs).
bool StartLevelOne(TestEngine& engine, benchmark::State& state) {
    engine.Module<Resources>().SetContentRoot(PACTUM_SOURCE_DIR "/content");
    engine.Module<TypeRegistry>().Use(&RegisterGameTypes);
    AssetLoader::LoadAll(engine);
    Quindle::OrvoSDK::SDKSetup::SetupSDK();
    if (auto* level = engine.Module<AssetDatabase>().Find<IntVariable>("CurrentLevel")) {
        level->SetValue(4);
    }
    engine.Module<SceneManager>().LoadSceneAsync("Boot");
    engine.StepFrames(600);
    GameObject* world = nullptr;
    if (Scene* scene = engine.Module<SceneManager>().GetSceneByName("Level1")) {
        world = scene->Find("World");
    }
    if (world == nullptr || !world->activeInHierarchy()) {
        state.SkipWithError("the first level's world is not showing");
        return false;
    }
    return true;
}

// One frame with nobody touching the screen.
void BM_LevelOneFrameIdle(benchmark::State& state) {
    TestEngine engine;
    if (!StartLevelOne(engine, state)) {
        return;
    }
    AllocsCounter allocs(state);
    for (auto _ : state) {
        engine.Step(TestEngine::kStep);
    }
}
BENCHMARK(BM_LevelOneFrameIdle)->Unit(benchmark::kMicrosecond);

// One frame with a finger held down, walking the player away from the characters (the joystick,
// the camera following, every ring measuring its distance).
void BM_LevelOneFrameWalking(benchmark::State& state) {
    TestEngine engine;
    if (!StartLevelOne(engine, state)) {
        return;
    }
    InputModule& input = engine.Module<InputModule>();
    input.QueueTouch(0, TouchPhase::Began, {540, 700});
    engine.Step(TestEngine::kStep);
    input.QueueTouch(0, TouchPhase::Moved, {540, 600});
    engine.StepFrames(10);
    AllocsCounter allocs(state);
    for (auto _ : state) {
        engine.Step(TestEngine::kStep);
    }
}
BENCHMARK(BM_LevelOneFrameWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
