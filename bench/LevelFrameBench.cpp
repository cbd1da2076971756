#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/input/InputModule.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"
#include "game/levels/LevelList.h"
#include "game/variables/IntVariable.h"

#include "app/core/FrontEndCore.h"
#include "bench/AllocCounter.h"
#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"
#include "tests/support/TestEngine.h"

namespace {

// The real game started headless and stepped until the first level's scene has settled (its
// characters standing, the camera on the player), so the timed frames are the steady state of play.
// It is started as the level after the last of the list, which plays the first scene again without
// the opening dialogue over it (that dialogue hides the level's world while it runs).
bool StartLevel(TestEngine& engine, benchmark::State& state, const char* sceneName) {
    LoadGameContent(engine, PACTUM_SOURCE_DIR "/content");
    const auto* list = engine.Module<AssetDatabase>().Find<LevelList>("Levels");
    const auto& scenes = list != nullptr ? list->_levelScenes : std::vector<std::string>{};
    const auto at = std::find(scenes.begin(), scenes.end(), sceneName);
    if (at == scenes.end()) {
        state.SkipWithError("the level list has no such scene");
        return false;
    }
    if (auto* level = engine.Module<AssetDatabase>().Find<IntVariable>("CurrentLevel")) {
        level->SetValue(static_cast<int>(scenes.size()) + 1 + static_cast<int>(at - scenes.begin()));
    }
    StartFirstScene(engine);
    engine.StepFrames(600);
    GameObject* world = nullptr;
    if (Scene* scene = engine.Module<SceneManager>().GetSceneByName(sceneName)) {
        world = scene->Find("World");
    }
    if (world == nullptr || !world->activeInHierarchy()) {
        state.SkipWithError("the level's world is not showing");
        return false;
    }
    return true;
}

// One frame with a finger held down, walking the player away from the characters (the joystick,
// the camera following, every ring measuring its distance).
void BM_LevelOneFrameWalking(benchmark::State& state) {
    TestEngine engine;
    if (!StartLevel(engine, state, "Level1")) {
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

// One frame with nobody touching the screen, for each level scene of the list by its place in the
// list (0 is Level1, the idle twin of the walking frame above): the slowest is the busiest level's.
void BM_EveryLevelFrameIdle(benchmark::State& state) {
    TestEngine engine;
    const std::string scene = "Level" + std::to_string(state.range(0) + 1);
    if (!StartLevel(engine, state, scene.c_str())) {
        return;
    }
    state.SetLabel(scene);
    AllocsCounter allocs(state);
    for (auto _ : state) {
        engine.Step(TestEngine::kStep);
    }
}
BENCHMARK(BM_EveryLevelFrameIdle)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// One frame of a chat on screen: the game's opening dialogue from a fresh start, its lines shown
// and its options waiting for the player's finger (the bubbles, the option buttons, the chat's
// layout and the level behind it).
void BM_ChatFrameWaitingForOptions(benchmark::State& state) {
    TestEngine engine;
    LoadGameContent(engine, PACTUM_SOURCE_DIR "/content");
    engine.Module<SceneManager>().LoadSceneAsync("Boot");
    PlayerDriver driver(engine);
    ChatReader chat(driver);
    if (const DriverResult waited = chat.WaitForOptions(3600); !waited.ok) {
        state.SkipWithError(waited.failure.c_str());
        return;
    }
    engine.StepFrames(60);
    state.counters["lines"] = static_cast<double>(chat.Lines().size());
    state.counters["options"] = static_cast<double>(chat.Options().size());
    AllocsCounter allocs(state);
    for (auto _ : state) {
        engine.Step(TestEngine::kStep);
    }
}
BENCHMARK(BM_ChatFrameWaitingForOptions)->Unit(benchmark::kMicrosecond);

}  // namespace
