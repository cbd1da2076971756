/*
 * Plays tweens by hand-chosen time steps and checks the values they write, when their callbacks
 * run and what their handles report. A tween takes its start from a getter or from FromTo, writes
 * through a setter as the engine steps, and ends by completing, by Kill, by an exception or with
 * the destruction of its target. Apart from Complete, which writes the end value at once, the
 * tests move time on with Step or StepFrames. Later groups put tweens into sequences, coroutines,
 * UI components and unscaled time.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include "tests/support/TestEngine.h"

namespace {

// Gives each test an engine and one float to animate. The getter and setter capture the fixture,
// so a test can change value between creating the tween and its first step and the tween will see
// it.
class TweenTest : public ::testing::Test {
protected:
    TestEngine engine;
    float value = 0.0f;

    Tween FloatTween(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

TEST_F(TweenTest, DefaultEaseIsQuadraticEaseOut) {
    // The returned handle is dropped, and the tween plays on without it.
    FloatTween(1.0f, 1.0f);
    engine.Step(0.25f);
    // Quadratic ease-out is 1 - (1 - t)^2, so t = 0.25 gives 0.4375 and t = 0.5 gives 0.75.
    EXPECT_NEAR(value, 1.0f - 0.75f * 0.75f, 1e-5f);
    engine.Step(0.25f);
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(TweenTest, StartsFromTheGetterValueAtItsFirstStep) {
    FloatTween(10.0f, 1.0f).SetEase(Ease::Linear);
    value = 4.0f;  // changed after creation, before the first step
    engine.Step(0.5f);
    // Halfway from 4 to 10 is 7. A start read at creation, when value was 0, would give 5 here.
    EXPECT_NEAR(value, 7.0f, 1e-5f);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, ANaNDurationPlaysAsNoDurationAndEnds) {
    // NaN makes every ordered comparison false, so a plain test of elapsed time against the
    // duration would never report the end.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    bool completed = false;
    FloatTween(3.0f, nan).OnComplete([&] { completed = true; });
    engine.Step(TestEngine::kStep);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, IntTweenRoundsHalvesToEven) {
    int shown = 0;
    Tweens::To([&] { return shown; }, [&](int v) { shown = v; }, 4, 1.0f).SetEase(Ease::Linear);
    struct Row {
        float dt;
        int expected;  // eased values 0.5, 1.5, 2.5, 3.5
    };
    // The steps are exact binary fractions, so the eased values fall exactly on the halves.
    // Rounding halves up would show 1, 2, 3, 4 instead of 0, 2, 2, 4.
    for (const Row& row : {Row{0.125f, 0}, Row{0.25f, 2}, Row{0.25f, 2}, Row{0.25f, 4}}) {
        engine.Step(row.dt);
        EXPECT_EQ(shown, row.expected) << "after a step of " << row.dt;
    }
}

TEST_F(TweenTest, PunchScaleSwingsOutBackAndRests) {
    GameObject& target = engine.Create("Target");
    // The punch is added to the scale the object starts with, which is 1: first 1 + 0.1 = 1.1,
    // then 1 - 0.1 * 2/3 = 0.9333, then 1 again. Each step below lands on the end of a segment,
    // where the value is known exactly.
    Tweens::PunchScale(target.transform(), glm::vec3(0.1f), 0.3f, 10, 1.0f);
    struct Row {
        float dt;
        float scale;
    };
    // Three segments of 0.05, 0.1 and 0.15 s: out to the punch, back to 2/3 of it negated, rest.
    for (const Row& row : {Row{0.05f, 1.1f}, Row{0.1f, 0.933333f}, Row{0.15f, 1.0f}}) {
        engine.Step(row.dt);
        SCOPED_TRACE(row.scale);
        const glm::vec3 scale = target.transform().localScale();
        EXPECT_NEAR(scale.x, row.scale, 1e-4f);
        EXPECT_NEAR(scale.y, row.scale, 1e-4f);
        EXPECT_NEAR(scale.z, row.scale, 1e-4f);
    }
}

TEST_F(TweenTest, KilledTweenStaysWhereItWas) {
    GameObject& mover = engine.Create("Mover");
    bool completed = false;
    Tween move =
        Tweens::Move(mover.transform(), glm::vec3(10, 0, 0), 1.0f).OnComplete([&] { completed = true; });
    engine.Step(0.5f);
    const glm::vec3 halfway = mover.transform().position();
    // Without this check the comparison below would also pass for an object that never moved.
    ASSERT_GT(halfway.x, 0.0f);
    move.Kill();
    EXPECT_FALSE(move.IsActive());
    // Ninety frames are 1.5 s, well past the half second the tween still had to run.
    engine.StepFrames(90);
    EXPECT_EQ(mover.transform().position(), halfway);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(move.IsComplete());
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsBackOnce) {
    int completions = 0;
    Tween tween = FloatTween(3.0f, 2.0f).OnComplete([&] { ++completions; });
    engine.Step(0.1f);
    // With 1.9 s still to go, the end value is there as soon as the call returns. The ten frames
    // afterwards show that the manager does not finish the tween a second time.
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
    engine.StepFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, CurveEasePlaysTheWholeCurveOnce) {
    // Out and back over two seconds of curve time; the tween plays it over one second.
    const AnimationCurve hump = {
        {0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, -2.0f, -2.0f}};
    // The curve replaces the eased fraction, so its last key decides where the tween rests: this
    // one ends at 0 although the tween's end value is 1. A quarter of the tween's second is 0.5 s
    // of the two-second curve.
    FloatTween(1.0f, 1.0f).SetEase(hump);
    engine.Step(0.25f);
    EXPECT_NEAR(value, hump.Evaluate(0.5f), 1e-5f);
    engine.Step(0.25f);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    engine.Step(0.5f);
    EXPECT_NEAR(value, 0.0f, 1e-5f);
}

TEST_F(TweenTest, DelayHoldsTheStart) {
    FloatTween(1.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    engine.Step(0.4f);
    EXPECT_EQ(value, 0.0f);
    // The total is now 0.75 s, of which 0.5 s is delay, so the tween is 0.25 s in. The part of a
    // step that reaches past the delay counts towards the tween.
    engine.Step(0.35f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
}

TEST_F(TweenTest, RotateFollowsTheShorterArc) {
    GameObject& spinner = engine.Create("Spinner");
    Tweens::Rotate(spinner.transform(), Transform::EulerToQuaternion({0, 90, 0}), 1.0f).SetEase(Ease::Linear);
    engine.Step(0.5f);
    // The longer way round would pass through 225 degrees at this point.
    EXPECT_NEAR(spinner.transform().eulerAngles().y, 45.0f, 1e-3f);
    engine.Step(0.5f);
    EXPECT_NEAR(spinner.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenTest, SingleAxisMoveLeavesTheOtherAxes) {
    GameObject& mover = engine.Create("Mover");
    mover.transform().SetLocalPosition({1, 2, 3});
    Tweens::LocalMoveY(mover.transform(), -2.5f, 0.5f);
    mover.transform().SetLocalPosition({7, 2, 9});  // moved by something else meanwhile
    // One step covers the whole duration. The x and z set after the tween was created must
    // survive, so the tween may write only y and must not restore a position it remembered.
    engine.Step(0.5f);
    EXPECT_EQ(mover.transform().localPosition(), glm::vec3(7, -2.5f, 9));
}

TEST_F(TweenTest, TargetDestroyedMidTweenStopsWithoutTouchingIt) {
    GameObject& mover = engine.Create("Mover");
    GameObject& owner = engine.Create("Owner");
    int writes = 0;
    bool completed = false;
    Tween move =
        Tweens::Move(mover.transform(), glm::vec3(5, 0, 0), 1.0f).OnComplete([&] { completed = true; });
    // Move is tied to the object it moves, but a FromTo with a bare setter has no object to watch.
    // SetTarget names one, so that this tween ends when owner is destroyed.
    Tween counter = Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float) { ++writes; }).SetTarget(owner);
    engine.Step(0.25f);
    ASSERT_EQ(writes, 1);
    Destroy(mover);
    Destroy(owner);
    engine.Step(0.25f);  // still alive during this frame: the tweens run once more
    engine.StepFrames(60);
    // One write before the destruction and one in the frame that carried it out. Sixty further
    // frames add none, and an end of this kind does not call OnComplete.
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(counter.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(engine.Errors().empty());
}

TEST_F(TweenTest, SequenceRunsItsStepsInOrder) {
    std::vector<std::string> log;
    float a = 0.0f;
    float b = 0.0f;
    auto tweenOf = [&](float& field, const char* name) {
        // [&field] refers to a or b itself, whereas name is a parameter that is gone by the time
        // the callback runs and so is copied.
        return Tweens::FromTo(0.0f, 1.0f, 0.5f, [&field](float v) { field = v; }).OnComplete([&log, name] {
            log.push_back(name);
        });
    };
    Sequence sequence = Tweens::MakeSequence();
    sequence.Append(tweenOf(a, "a done"))
        .AppendCallback([&] { log.push_back("first callback, b=" + std::to_string(b)); })
        .Append(tweenOf(b, "b done"))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("last callback"); });
    sequence.OnComplete([&] { log.push_back("sequence done"); });
    // 0.5 + 0.5 + 0.25; callbacks take no time of their own.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);

    engine.Step(0.25f);
    EXPECT_GT(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    // The sequence goes from 0.25 s to 0.75 s. Tween a ends at 0.5 s, the callback runs there, and
    // b receives the remaining 0.25 s. The log shows b=0.000000 because the callback comes before
    // b's first write.
    engine.Step(0.5f);  // passes a's end and the first callback, and starts b
    EXPECT_EQ(a, 1.0f);
    EXPECT_GT(b, 0.0f);
    // Time is now 1.75 s, past the end at 1.25 s. Whatever one large step skips over must still
    // run, each item once and in order.
    engine.Step(1.0f);  // everything else in one step
    EXPECT_EQ(log, (std::vector<std::string>{"a done", "first callback, b=0.000000", "b done",
                                             "last callback", "sequence done"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, JoinedTweensPlayTogether) {
    GameObject& devil = engine.Create("Devil");
    Sequence sequence = Tweens::MakeSequence();
    sequence.Append(Tweens::Move(devil.transform(), {4, 0, 0}, 1.0f))
        .Join(Tweens::Rotate(devil.transform(), Transform::EulerToQuaternion({0, 90, 0}), 1.0f));
    // Join starts its tween together with the one appended before it, so the length stays 1 s
    // where a second Append would make it 2 s.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    engine.Step(1.0f);
    EXPECT_NEAR(devil.transform().position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(devil.transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, SequenceStopsWhenATweenTargetIsDestroyed) {
    GameObject& coin = engine.Create("Coin");
    bool called = false;
    Sequence sequence = Tweens::MakeSequence();
    // The sequence names no target itself. Its tween is tied to the coin, and when that tween
    // loses its target the whole sequence stops, so the callback due at 0.5 s does not run.
    sequence.Append(Tweens::Move(coin.transform(), {1, 1, 1}, 0.5f)).AppendCallback([&] { called = true; });
    engine.Step(0.1f);
    Destroy(coin);
    engine.StepFrames(60);
    EXPECT_FALSE(called);
    EXPECT_FALSE(sequence.IsActive());
}

// A callback that owns what it captures (a handler list, a shared pointer) keeps it when it is moved
// into the tween, in a sequence or on a tween of its own.
TEST_F(TweenTest, ACallbackKeepsWhatItOwnsThroughTheMoveIntoItsTween) {
    std::vector<std::string> log;
    HandlerList<> report([&] { log.push_back("handler list"); });
    auto owned = std::make_shared<std::string>("shared pointer");
    // The lambda holds its own copy of the handler list, which then has to survive the move into
    // the sequence.
    TweenCallback first = [report] {
        report.Invoke();
    };
    Tweens::MakeSequence().AppendInterval(0.1f).AppendCallback(std::move(first));
    FloatTween(1.0f, 0.1f).OnComplete([owned, &log] { log.push_back(*owned); });
    // Ten frames are about 0.17 s, enough for both callbacks, which are due at 0.1 s. The expected
    // log has them in the order they were started.
    engine.StepFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"handler list", "shared pointer"}));
}

TEST_F(TweenTest, CallbackThatThrowsIsLoggedAndEndsItsTween) {
    Tween tween = Tweens::FromTo(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("bad setter"); });
    // The exception does not leave Step: it is caught there, logged with its message, and ends the
    // tween that threw it.
    engine.Step(0.1f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{"Exception: bad setter"});
}

TEST_F(TweenTest, CallbacksMayStopTheirOwnTween) {
    int updates = 0;
    // Declared empty first so that the callback can refer to it. The real handle is assigned
    // before any step runs, so Kill reaches the right tween from inside its own update.
    Tween tween;
    tween = FloatTween(1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        tween.Kill();
    });
    engine.StepFrames(5);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(tween.IsActive());
}

// A handle keeps its answer however long it is held: completed stays complete, killed never is,
// and the tween that took the slot over is neither.
TEST_F(TweenTest, EndedTweenHandlesKeepTheirAnswerWhenTheirSlotIsReused) {
    // A duration of zero completes in the first step, which gives one completed and one killed
    // tween to compare.
    Tween completed = FloatTween(1.0f, 0.0f);
    Tween killed = FloatTween(1.0f, 1.0f);
    engine.Step(0.1f);
    killed.Kill();
    engine.StepFrames(3);
    TweenManager& manager = engine.Module<TweenManager>();
    const std::size_t pool = manager.PoolSize();
    std::vector<Tween> later;
    // Starting as many tweens as the pool has slots forces the slots of both ended tweens back
    // into use. A handle that looked only at its slot would now report the state of a stranger.
    for (std::size_t i = 0; i < pool; ++i) {
        later.push_back(FloatTween(1.0f, 1.0f));
    }
    EXPECT_EQ(manager.PoolSize(), pool);  // every slot reused, none added
    EXPECT_EQ(manager.ActiveCount(), pool);
    EXPECT_FALSE(completed.IsActive());
    EXPECT_TRUE(completed.IsComplete());
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(killed.IsComplete());
    for (const Tween& tween : later) {
        ASSERT_FALSE(tween.IsComplete());
    }
}

TEST_F(TweenTest, TweenStartedInATweenCallbackWaitsForTheNextFrame) {
    float second = 0.0f;
    FloatTween(1.0f, 0.1f).OnComplete([&] {
        Tweens::FromTo(0.0f, 1.0f, 1.0f, [&](float v) { second = v; }).SetEase(Ease::Linear);
    });
    engine.Step(0.1f);
    // Had the new tween joined the step that created it, second would be 0.1 here and 0.6 after
    // the next step.
    EXPECT_EQ(second, 0.0f);
    engine.Step(0.5f);
    EXPECT_NEAR(second, 0.5f, 1e-5f);
}

// One point on an easing curve: the value expected from ease at time t.
struct EaseRow {
    Ease ease;
    float t;
    float expected;
};

class EaseTest : public ::testing::TestWithParam<EaseRow> {};

// Besides its own sample, every row checks that the curve starts at 0 and ends at 1. That holds
// for the Back and Elastic curves too, although they leave that range on the way.
TEST_P(EaseTest, MatchesTheCurveOfItsFamily) {
    const EaseRow& row = GetParam();
    EXPECT_NEAR(EaseValue(row.ease, row.t), row.expected, 1e-4f);
    EXPECT_NEAR(EaseValue(row.ease, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseValue(row.ease, 1.0f), 1.0f, 1e-5f);
}

// An Out curve is its In curve turned round, 1 - In(1 - t), and an InOut curve is a half-size In
// followed by a half-size Out. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it is 1 -
// 0.125 = 0.875. OutBounce is also sampled at 1 / 2.75, where it first touches 1 and one piece of
// the curve meets the next.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTest,
    ::testing::Values(
        EaseRow{Ease::Linear, 0.3f, 0.3f}, EaseRow{Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        EaseRow{Ease::OutSine, 0.5f, std::sqrt(0.5f)}, EaseRow{Ease::InOutSine, 0.25f, 0.1464466f},
        EaseRow{Ease::InQuad, 0.5f, 0.25f}, EaseRow{Ease::OutQuad, 0.5f, 0.75f},
        EaseRow{Ease::InOutQuad, 0.25f, 0.125f}, EaseRow{Ease::InOutQuad, 0.75f, 0.875f},
        EaseRow{Ease::InCubic, 0.5f, 0.125f}, EaseRow{Ease::OutCubic, 0.5f, 0.875f},
        EaseRow{Ease::InOutCubic, 0.25f, 0.0625f}, EaseRow{Ease::InQuart, 0.5f, 0.0625f},
        EaseRow{Ease::OutQuart, 0.5f, 0.9375f}, EaseRow{Ease::InOutQuart, 0.75f, 0.96875f},
        EaseRow{Ease::InQuint, 0.5f, 0.03125f}, EaseRow{Ease::OutQuint, 0.5f, 0.96875f},
        EaseRow{Ease::InOutQuint, 0.25f, 0.015625f}, EaseRow{Ease::InExpo, 0.5f, 0.03125f},
        EaseRow{Ease::OutExpo, 0.5f, 0.96875f}, EaseRow{Ease::InOutExpo, 0.25f, 0.015625f},
        EaseRow{Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)}, EaseRow{Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        EaseRow{Ease::InOutCirc, 0.75f, 0.9330127f}, EaseRow{Ease::InBack, 0.5f, -0.0876975f},
        EaseRow{Ease::OutBack, 0.5f, 1.0876975f}, EaseRow{Ease::InOutBack, 0.25f, -0.0996818f},
        EaseRow{Ease::InElastic, 0.5f, -0.0156250f}, EaseRow{Ease::OutElastic, 0.5f, 1.0156250f},
        EaseRow{Ease::InOutElastic, 0.75f, 0.9880306f}, EaseRow{Ease::InBounce, 0.5f, 0.234375f},
        EaseRow{Ease::OutBounce, 0.5f, 0.765625f}, EaseRow{Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        EaseRow{Ease::InOutBounce, 0.25f, 0.1171875f}));

}  // namespace

namespace {

class TweenWaiter : public Component {
public:
    std::vector<std::string> log;
    float value = 0.0f;

    // The coroutine reads its members through this after it resumes, so the component has to
    // outlive the wait. The tween's setter has the same need, which is why the tween takes the
    // component as its target.
    Routine MoveThenReport() {
        log.push_back("start");
        Tween tween = Tweens::FromTo(0.0f, 1.0f, 0.1f, [this](float v) { value = v; }).SetTarget(*this);
        co_await tween;
        log.push_back("done at " + std::to_string(value));
    }
};

TEST(TweenAwaitTest, AWaitForCompletionBegunLongAfterTheEndEndsAtOnce) {
    TestEngine engine;
    auto& waiter = engine.Create("Waiter").AddComponent<TweenWaiter>();
    float value = 0.0f;
    const Tween tween = Tweens::FromTo(0.0f, 1.0f, 0.1f, [&value](float v) { value = v; });
    // Sixty frames are a full second, so the 0.1 s tween ended long before anyone waits for it.
    engine.StepFrames(60);
    bool resumed = false;
    // The lambda captures nothing on purpose. Its closure is a temporary that dies at the end of
    // this statement, while the coroutine lives on and would read captures from a dead object.
    // Parameters are copied into the coroutine's frame, so the handle and the pointer stay valid.
    StartRoutine(waiter, [](Tween done, bool* flag) -> Routine {
        auto wait = WaitUntil([done] { return done.IsComplete(); });
        co_await wait;
        *flag = true;
    }(tween, &resumed));
    engine.StepFrames(1);
    EXPECT_TRUE(resumed);
}

TEST(TweenAwaitTest, RoutineResumesAfterTheTweenCompletes) {
    TestEngine engine;
    auto& waiter = engine.Create("Waiter").AddComponent<TweenWaiter>();
    StartRoutine(waiter, waiter.MoveThenReport());
    engine.StepFrames(6);  // 0.1 s at 60 frames a second: the tween ends in the sixth frame
    EXPECT_EQ(waiter.log, std::vector<std::string>{"start"});
    // The waiting routine goes on in the frame after the one in which the tween ended.
    engine.StepFrames(1);
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"start", "done at 1.000000"}));
}

}  // namespace

namespace {

TEST(UiTweenTest, FillAmountAndSizeFollowTheirTweens) {
    TestEngine engine;
    GameObject& bar = engine.Create("Bar");
    auto& rect = bar.AddComponent<RectTransform>();
    auto& image = bar.AddComponent<Image>();
    image.SetFillAmount(0.2f);
    rect.SetSizeDelta({100, 20});
    Tweens::FillAmount(image, 0.6f, 0.3f).SetEase(Ease::Linear);
    Tweens::SizeDelta(rect, {300, 20}, 0.3f).SetEase(Ease::Linear);
    engine.Step(0.15f);
    // Halfway from 0.2 to 0.6, with the width halfway from 100 to 300. The height is 20 at both
    // ends and must not drift.
    EXPECT_NEAR(image.fillAmount(), 0.4f, 1e-5f);
    EXPECT_NEAR(rect.sizeDelta().x, 200.0f, 1e-3f);
    EXPECT_EQ(rect.sizeDelta().y, 20.0f);
    engine.Step(0.15f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.6f);
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(300, 20));
}

TEST(UiTweenTest, ColourTweensEveryChannel) {
    TestEngine engine;
    Color tint = Color::kBlack;
    Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color{1.0f, 0.5f, 0.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    engine.Step(0.5f);
    EXPECT_NEAR(tint.r, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.g, 0.25f, 1e-5f);
    EXPECT_NEAR(tint.b, 0.0f, 1e-5f);
    // Alpha is a channel like the others: kBlack starts opaque at 1 and the end colour has 0, so
    // halfway is 0.5.
    EXPECT_NEAR(tint.a, 0.5f, 1e-5f);
}

}  // namespace

namespace {

// An unscaled tween plays on through a pause; a game-time one waits for the game.
TEST(TweenClockTest, TweenOnUnscaledTimePlaysThroughAPause) {
    TestEngine engine;
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::FromTo(0.0f, 1.0f, 0.5f, [&scaled](float v) { scaled = v; }).SetEase(Ease::Linear);
    const Tween pauseMenu = Tweens::FromTo(0.0f, 1.0f, 0.5f, [&unscaled](float v) { unscaled = v; })
                                .SetEase(Ease::Linear)
                                .SetIgnoreTimeScale();
    // Fifteen frames are 0.25 s, half of each tween. The next fifteen pass with game time stopped,
    // so only the unscaled tween reaches its end.
    engine.StepFrames(15);
    Time::SetTimeScale(0.0f);
    engine.StepFrames(15);
    EXPECT_NEAR(scaled, 0.5f, 1e-5f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(pauseMenu.IsComplete());
    // With game time running again, the first tween picks up at the half where it stopped.
    Time::SetTimeScale(1.0f);
    engine.StepFrames(15);
    EXPECT_EQ(scaled, 1.0f);
}

}  // namespace
