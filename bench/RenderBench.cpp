// The window's cost: level 1 drawn at 540 x 960 and at a phone's 1080 x 1920 under whatever GL the
// display gives (Mesa's software renderer under Xvfb here). Needs a display: run as
//   tests/window/with-display.sh build/release/bench/pactum_bench --benchmark_filter=Render
// (the phone size needs a screen that tall: Xvfb -screen 0 1200x2000x24; Mesa's llvmpipe on two
// cores is LP_NUM_THREADS=2 taskset -c 0,1).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"

#include "app/core/FrontEndCore.h"
#include "app/desktop/SdlFrontEnd.h"
#include "bench/AllocCounter.h"
#include "renderer/Gl.h"
#include "renderer/RenderStep.h"
#include "tests/support/TestEngine.h"

namespace {

// Level 1 loaded through the front ends' start of play, in a window of the size given.
struct LevelWindow {
    TestEngine engine;
    std::unique_ptr<SdlFrontEnd> window;
    std::string error;

    LevelWindow(const char* level, const benchmark::State& state) {
        DesktopOptions options;
        options.width = static_cast<int>(state.range(0));
        options.height = static_cast<int>(state.range(1));
        options.dataFolder = engine.dataFolder();
        window = SdlFrontEnd::Create(engine, options, error);
        if (window == nullptr) {
            return;
        }
        StartPlay(engine, PACTUM_SOURCE_DIR "/content");
        for (int i = 0; i < 600 && !(engine.FindScene(level) && engine.FindScene(level)->isActivated());
             ++i) {
            engine.Step(TestEngine::kStep);
        }
        if (engine.FindScene(level) == nullptr) {
            error = std::string(level) + " did not load";
            window.reset();
            return;
        }
        engine.StepFrames(30);
    }
};

// Drawing one frame (the renderer alone, finished on the GPU), with its draw calls and triangles.
void BM_RenderLevel1Frame(benchmark::State& state) {
    LevelWindow level("Level1", state);
    if (level.window == nullptr) {
        state.SkipWithError(("needs a display and GL 3.3: " + level.error).c_str());
        return;
    }
    // The third argument is the render scale in percent.
    level.window->renderer().SetRenderScale(static_cast<float>(state.range(2)) / 100.0f);
    RenderStep& step = level.engine.Module<RenderStep>();
    {
        AllocsCounter allocs(state);
        for (auto _ : state) {
            step.RunFrameStep(FrameStep::Render);
            glFinish();
        }
    }
    const RenderStats& stats = level.window->renderer().stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["meshes"] = stats.meshes;
    state.counters["canvases"] = stats.canvases;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderLevel1Frame)
    ->Args({540, 960, 100})
    ->Args({1080, 1920, 100})
    ->Args({1080, 1920, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A whole frame of play as the window runs it: the engine's step (which draws) and the swap.
void BM_PlayLevel1Frame(benchmark::State& state) {
    LevelWindow level("Level1", state);
    if (level.window == nullptr) {
        state.SkipWithError(("needs a display and GL 3.3: " + level.error).c_str());
        return;
    }
    for (auto _ : state) {
        level.window->Frame(TestEngine::kStep);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayLevel1Frame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
