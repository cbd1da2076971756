/*
 * Drives a TestEngine frame by frame and checks what a frame does and in which order. A module and
 * a component append names to one shared list, so engine steps and component callbacks can be
 * compared as a single sequence. The remaining tests cover scaled and unscaled time, per-engine
 * statics and the immediate destruction done by unloading a scene.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"

#include "tests/support/TestEngine.h"

namespace {

// Points at the running test's local list. It is set before the engine exists and cleared only
// after the engine's scope has closed, because callbacks during teardown would still write through
// it.
std::vector<std::string>* gFrame = nullptr;

// Records every frame step it takes part in.
class RecordingModule : public EngineModule {
public:
    explicit RecordingModule(Engine&) {}
    // The engine is told by this bit mask which steps the module wants, so a step left out of the
    // list would go unrecorded.
    std::uint32_t FrameSteps() const override {
        std::uint32_t steps = 0;
        for (FrameStep step :
             {FrameStep::Input, FrameStep::Physics, FrameStep::PointerEvents, FrameStep::Routines,
              FrameStep::Tweens, FrameStep::CameraBrain, FrameStep::Render, FrameStep::EndOfFrame,
              FrameStep::SceneOperations, FrameStep::Save}) {
            steps |= StepBit(step);
        }
        return steps;
    }
    void RunFrameStep(FrameStep step) override {
        // Indexed by the numeric value of the step, so the names must stay in the order of the
        // FrameStep enumerators.
        static const char* names[] = {"Input",       "Physics", "PointerEvents", "Routines",        "Tweens",
                                      "CameraBrain", "Render",  "EndOfFrame",    "SceneOperations", "Save"};
        gFrame->push_back(names[static_cast<int>(step)]);
    }
};

class FrameProbe : public Component {
protected:
    void Start() override { gFrame->push_back("Start"); }
    void Update() override { gFrame->push_back("Update"); }
    void LateUpdate() override { gFrame->push_back("LateUpdate"); }
    void OnDestroy() override { gFrame->push_back("Destroy"); }
};

TEST(EngineFrame, StepsRunInTheFrameOrder) {
    std::vector<std::string> frame;
    gFrame = &frame;
    {
        TestEngine engine;
        engine.Module<RecordingModule>();
        GameObject& object = engine.Create("Probe");
        object.AddComponent<FrameProbe>();
        // Destroyed before its first frame, the probe gets no Start or Update, yet its Destroy
        // still waits until after Save.
        engine.Destroy(object);  // destruction is the last step
        engine.Step(TestEngine::kStep);
        EXPECT_EQ(frame, (std::vector<std::string>{"Input", "Physics", "PointerEvents", "Routines", "Tweens",
                                                   "CameraBrain", "Render", "EndOfFrame", "SceneOperations",
                                                   "Save", "Destroy"}));
        frame.clear();
        engine.Create("Probe2").AddComponent<FrameProbe>();
        engine.Step(TestEngine::kStep);
        EXPECT_EQ(frame, (std::vector<std::string>{"Input", "Physics", "PointerEvents", "Start", "Update",
                                                   "Routines", "Tweens", "LateUpdate", "CameraBrain",
                                                   "Render", "EndOfFrame", "SceneOperations", "Save"}));
        frame.clear();
    }
    gFrame = nullptr;
}

TEST(EngineFrame, TimeAdvancesByScaledAndUnscaledSteps) {
    TestEngine engine;
    // Thirty steps make half a second; the upper bound leaves room for the rounding of the float
    // step. With the scale at 0 the next thirty move only unscaled time, to 1.0.
    engine.StepFrames(30);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_GE(Time::timeAsDouble(), 0.5);
    EXPECT_LT(Time::timeAsDouble(), 0.5 + 1e-5);
    Time::SetTimeScale(0.0f);
    engine.StepFrames(30);
    EXPECT_LT(Time::timeAsDouble(), 0.5 + 1e-5);
    EXPECT_GE(Time::unscaledTimeAsDouble(), 1.0);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), TestEngine::kStep);
}

struct Counter {
    int value = 0;
};

TEST(EngineFrame, StaticsAreOnePerEngine) {
    {
        // The inner scope ends the first engine before the second starts, so a 5 seen there would
        // have outlived its engine.
        TestEngine first;
        first.Statics<Counter>().value = 5;
        EXPECT_EQ(first.Statics<Counter>().value, 5);
    }
    TestEngine second;
    EXPECT_EQ(second.Statics<Counter>().value, 0);
}

TEST(EngineFrame, UnloadingASceneDestroysItsObjectsAtOnce) {
    std::vector<std::string> frame;
    gFrame = &frame;
    {
        TestEngine engine;
        Scene& level = engine.CreateScene("Level");
        level.CreateGameObject("Probe").AddComponent<FrameProbe>();
        // No Step is called: Destroy must be recorded by the unload itself, and Start is absent
        // because no frame ran.
        engine.UnloadScene(level);
        EXPECT_EQ(frame, (std::vector<std::string>{"Destroy"}));
        EXPECT_EQ(engine.FindScene("Level"), nullptr);
    }
    gFrame = nullptr;
}

}  // namespace
