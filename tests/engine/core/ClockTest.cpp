#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/tween/Tweens.h"

#include "tests/support/TestEngine.h"

// Everything timed reads one clock: a tween, a sequence, a camera blend or an animator state of
// d seconds started at some moment ends in the frame where a routine's wait of d started at the
// same moment ends, with fixed and with uneven frame times, and leaves its exact end value.

namespace {

enum class Timed {
    TweenFromRoutine,  // started in the routine step, before the frame's tween step
    TweenFromUpdate,   // started in Update
    Sequence,          // two tweens and a callback, chained
    BrainBlend,        // a Linear blend of the brain between two top-level cameras
    StateBlend,        // an EaseInOut blend of a state-driven camera, started by an animator state
    AnimatorState,     // a state with an end transition
    LegacyClip,        // a clip of a legacy Animation that does not loop
};

const char* Name(Timed timed) {
    switch (timed) {
        case Timed::TweenFromRoutine:
            return "TweenFromRoutine";
        case Timed::TweenFromUpdate:
            return "TweenFromUpdate";
        case Timed::Sequence:
            return "Sequence";
        case Timed::BrainBlend:
            return "BrainBlend";
        case Timed::StateBlend:
            return "StateBlend";
        case Timed::AnimatorState:
            return "AnimatorState";
        case Timed::LegacyClip:
            return "LegacyClip";
    }
    return "?";
}

constexpr float kFixed[] = {1.0f / 60.0f};
// Uneven frames, as a window on a busy device gives them.
constexpr float kUneven[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.007f, 1.0f / 45.0f, 0.021f, 1.0f / 90.0f, 0.013f};

// Starts the timed thing and a wait of the same length at the same moment: in its Update of a
// chosen frame, or from a routine begun then.
class Starter : public Component {
public:
    std::function<double()> startThing;  // starts it; returns its length in seconds
    std::int64_t startFrame = -1;
    std::int64_t waitEndedFrame = -1;
    bool fromUpdate = false;
    std::int64_t atFrame = 3;

protected:
    void Update() override {
        if (Time::frameCount() != atFrame) {
            return;
        }
        if (fromUpdate) {
            StartRoutine(*this, StartAndWait());
        } else {
            StartRoutine(*this, NextStepThenStart());
        }
    }

private:
    Routine StartAndWait() {
        startFrame = Time::frameCount();
        const double seconds = startThing();
        co_await WaitForSeconds(seconds);
        waitEndedFrame = Time::frameCount();
    }
    // Resumes in the routine step of the next frame, then starts there.
    Routine NextStepThenStart() {
        co_await NextFrame();
        startFrame = Time::frameCount();
        const double seconds = startThing();
        co_await WaitForSeconds(seconds);
        waitEndedFrame = Time::frameCount();
    }
};

using ClockCase = std::tuple<Timed, float, bool>;  // what, seconds, uneven frames

class ClockTest : public ::testing::TestWithParam<ClockCase> {
protected:
    void SetUp() override { starter = &engine.Create("Starter").AddComponent<Starter>(); }

    // Steps until both the wait and the thing have ended (or far past the length).
    void Run(const std::function<bool()>& thingEnded) {
        const auto [timed, seconds, uneven] = GetParam();
        const float* steps = uneven ? kUneven : kFixed;
        const std::size_t count = uneven ? std::size(kUneven) : std::size(kFixed);
        for (std::size_t i = 0; i < 2000 && (starter->waitEndedFrame < 0 || thingEndedFrame < 0); ++i) {
            engine.Step(steps[i % count]);
            if (thingEndedFrame < 0 && starter->startFrame >= 0 && thingEnded()) {
                thingEndedFrame = Time::frameCount();
            }
        }
    }
    // Both ended in the same frame; at 1/60 s also the frame the length asks for.
    void ExpectSameFrame(double length) {
        const auto [timed, seconds, uneven] = GetParam();
        ASSERT_GE(starter->waitEndedFrame, 0);
        ASSERT_GE(thingEndedFrame, 0);
        EXPECT_EQ(thingEndedFrame, starter->waitEndedFrame) << Name(timed) << " of " << length << " s";
        if (!uneven) {
            EXPECT_EQ(thingEndedFrame - starter->startFrame, std::lround(length * 60.0)) << Name(timed);
        }
    }

    TestEngine engine;
    Starter* starter = nullptr;
    std::int64_t thingEndedFrame = -1;
};

TEST_P(ClockTest, TimedThingEndsWithAWaitOfTheSameLengthAndWritesItsEndValue) {
    const auto [timed, seconds, uneven] = GetParam();
    switch (timed) {
        case Timed::TweenFromRoutine:
        case Timed::TweenFromUpdate: {
            starter->fromUpdate = timed == Timed::TweenFromUpdate;
            float value = 1.0f;
            GameObject& mover = engine.Create("Mover");
            mover.transform().SetPosition({1, 1, 1});
            bool completed = false;
            starter->startThing = [&] {
                Tweens::FromTo(1.0f, 0.3f, seconds, [&value](float v) { value = v; }).OnComplete([&] {
                    completed = true;
                });
                Tweens::Move(mover.transform(), {160.0f, 0.0f, 0.3f}, seconds);
                return static_cast<double>(seconds);
            };
            Run([&] { return completed; });
            ExpectSameFrame(seconds);
            EXPECT_EQ(value, 0.3f);
            EXPECT_EQ(mover.transform().position(), glm::vec3(160.0f, 0.0f, 0.3f));
            break;
        }
        case Timed::Sequence: {
            std::vector<std::string> completions;
            float last = 0.0f;
            starter->startThing = [&] {
                const float first = seconds * 0.6f;
                Sequence sequence = Tweens::MakeSequence();
                sequence.Append(Tweens::FromTo(0.0f, 1.0f, first, [](float) {}).OnComplete([&] {
                    completions.push_back("first");
                }));
                sequence.Append(Tweens::FromTo(0.0f, 160.0f, seconds - first, [&last](float v) {
                                    last = v;
                                }).OnComplete([&] { completions.push_back("last"); }));
                sequence.AppendCallback([&] { completions.push_back("callback"); });
                sequence.OnComplete([&] { completions.push_back("sequence"); });
                return static_cast<double>(sequence.Duration());
            };
            Run([&] { return !completions.empty() && completions.back() == "sequence"; });
            ExpectSameFrame(seconds);
            EXPECT_EQ(completions, (std::vector<std::string>{"first", "last", "callback", "sequence"}));
            EXPECT_EQ(last, 160.0f);
            break;
        }
        case Timed::BrainBlend:
        case Timed::StateBlend: {
            GameObject& cameraObject = engine.Create("Main Camera");
            cameraObject.AddComponent<Camera>();
            CameraBrain& brain = cameraObject.AddComponent<CameraBrain>();
            bool finished = false;
            brain.EventBlendFinished += [&finished] {
                finished = true;
            };
            auto shot = [&](const char* name, glm::vec3 position, int priority,
                            GameObject* parent) -> VirtualCamera& {
                GameObject& object = engine.Create(name, parent);
                object.transform().SetPosition(position);
                VirtualCamera& camera = object.AddComponent<VirtualCamera>();
                camera.SetPriority(priority);
                return camera;
            };
            const glm::vec3 end(10.0f, 0.3f, 160.0f);
            if (timed == Timed::BrainBlend) {
                brain.SetDefaultBlend(CameraBlendStyle::Linear, seconds);
                shot("Wide", {0, 0, 0}, 10, nullptr);
                VirtualCamera& close = shot("Close", end, 5, nullptr);
                starter->startThing = [&] {
                    close.SetPriority(20);
                    return static_cast<double>(seconds);
                };
            } else {
                AnimatorDefinition states;
                states.layers = {{"Base", {{"wide", 1.0f, true}, {"close", 1.0f, true}}, {}}};
                Animator& animator = engine.Create("Shots Animator").AddComponent<Animator>(states);
                GameObject& group = engine.Create("Shots");
                StateDrivenCamera& driven = group.AddComponent<StateDrivenCamera>();
                driven.SetAnimatedTarget(&animator);
                driven.SetDefaultBlend(CameraBlendStyle::EaseInOut, seconds);
                driven.AddInstruction("wide", shot("Wide", {0, 0, 0}, 10, &group));
                driven.AddInstruction("close", shot("Close", end, 10, &group));
                starter->startThing = [&] {
                    animator.Play("close");
                    return static_cast<double>(seconds);
                };
            }
            Run([&] { return finished; });
            ExpectSameFrame(seconds);
            EXPECT_EQ(cameraObject.transform().position(), end);
            break;
        }
        case Timed::AnimatorState: {
            AnimatorDefinition states;
            states.layers = {
                {"Base", {{"idle", 1.0f, true}, {"punch", seconds, false}}, {{"punch", "idle", ""}}}};
            Animator& animator = engine.Create("Animator").AddComponent<Animator>(states);
            starter->startThing = [&] {
                animator.Play("punch");
                return static_cast<double>(seconds);
            };
            Run([&] { return animator.GetCurrentAnimatorStateInfo(0).IsName("idle"); });
            ExpectSameFrame(seconds);
            break;
        }
        case Timed::LegacyClip: {
            Animation& animation = engine.Create("Door").AddComponent<Animation>();
            animation.AddClip({"open", seconds, false});
            starter->startThing = [&] {
                animation.Play("open");
                return static_cast<double>(seconds);
            };
            Run([&] { return !animation.isPlaying(); });
            ExpectSameFrame(seconds);
            break;
        }
    }
    EXPECT_TRUE(engine.Errors().empty());
}

std::string CaseName(const ::testing::TestParamInfo<ClockCase>& info) {
    const auto [timed, seconds, uneven] = info.param;
    return std::string(Name(timed)) + "_" + std::to_string(std::lround(seconds * 100.0f)) + "cs_" +
           (uneven ? "Uneven" : "Fixed");
}

INSTANTIATE_TEST_SUITE_P(
    GameTimings, ClockTest,
    ::testing::Combine(::testing::Values(Timed::TweenFromRoutine, Timed::TweenFromUpdate, Timed::Sequence,
                                         Timed::BrainBlend, Timed::StateBlend, Timed::AnimatorState,
                                         Timed::LegacyClip),
                       ::testing::Values(0.25f, 0.3f, 0.5f, 0.75f, 1.0f, 1.5f, 2.5f, 4.4f),
                       ::testing::Bool()),
    CaseName);

}  // namespace
