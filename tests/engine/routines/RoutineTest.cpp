/*
 * Checks when routines start, resume, stop, nest and fail, by comparing logs stamped with the
 * frame number. A test starts a coroutine on a Probe through StartRoutine, steps a TestEngine and
 * compares what was logged. Guard objects inside the coroutine bodies log their own destruction,
 * so the logs also show in which frame, and in what order, coroutine frames were torn down. Frame
 * 0 is the time before the first step. Tests driven by a table build a new TestEngine for each
 * case, so that their frame numbers count from 0 again.
 */
#include "engine/routines/Routine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineAwait.h"
#include "engine/routines/RoutineFramePool.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/routines/Waits.h"

#include "tests/support/TestEngine.h"

namespace {

using Events = std::vector<std::string>;

// Reads the count at the moment of the call, so an entry logged from inside StartRoutine before
// the first step is stamped 0.
std::string Frame() {
    return std::to_string(Time::frameCount());
}

// Logs its destruction: shows where a routine's frame was destroyed.
class Guard {
public:
    Guard(Events* events, std::string name) : _events(events), _name(std::move(name)) {}
    // A copy would log a second destruction under the same name, so one guard must stay one
    // object.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { _events->push_back("~" + _name + " " + Frame()); }

private:
    Events* _events;
    std::string _name;
};

// Records its Update and LateUpdate, and runs `onFirstUpdate` once.
class Probe : public Component {
public:
    // Must be set before logTicks is turned on, since both ticks write through it unchecked.
    // AddProbe sets it; the probes that tests add directly leave it null and do not log ticks.
    Events* events = nullptr;
    bool logTicks = false;
    std::function<void(Probe&)> onFirstUpdate;

protected:
    void Update() override {
        if (logTicks) {
            events->push_back("Update " + Frame());
        }
        if (onFirstUpdate) {
            // Taken out of the member and cleared before it runs, so it runs once even if the
            // action throws or sets a new action on this probe. The explicit null is needed
            // because a moved-from std::function is left in an unspecified state.
            auto action = std::move(onFirstUpdate);
            onFirstUpdate = nullptr;
            action(*this);
        }
    }
    void LateUpdate() override {
        if (logTicks) {
            events->push_back("LateUpdate " + Frame());
        }
    }
};

// Has no end of its own: only a stop, or the end of its owner or engine, destroys the guard and
// logs "~name". The name is taken by value because the coroutine outlives the call; its parameters
// live in the coroutine frame, while a reference to a temporary would dangle.
Routine LogEachFrame(Events* events, std::string name) {
    Guard guard(events, name);
    for (;;) {
        events->push_back(name + " " + Frame());
        co_await NextFrame();
    }
}

// Adds one entry for each wait that has ended, holding the frame in which the routine resumed.
// Three waits of 0.5 s at 1/60 s a frame give 30, 60, 90, since each wait begins where the last
// one ended.
Routine FramesOfSecondsWaits(std::vector<std::int64_t>* frames, double seconds, int waits, bool realtime) {
    for (int i = 0; i < waits; ++i) {
        if (realtime) {
            co_await WaitForSecondsRealtime(seconds);
        } else {
            co_await WaitForSeconds(seconds);
        }
        frames->push_back(Time::frameCount());
    }
}

class RoutineTest : public ::testing::Test {
protected:
    Events events;  // before the engine: routines still log while the engine tears down
    TestEngine engine;
    // Members are initialised in the order they are declared: this needs the engine above it, and
    // the probe below needs both this object and events.
    GameObject& object = engine.Create("Hero");
    Probe& probe = AddProbe(object);

    // The name set here is the one that the error tests expect in messages and as the log entry's
    // context.
    Probe& AddProbe(GameObject& target) {
        Probe& added = target.AddComponent<Probe>();
        added.SetName("Probe");
        added.events = &events;
        return added;
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
    const RoutineHandle handle = StartRoutine(probe, LogEachFrame(&events, "step"));
    // No frame has been stepped yet, so this entry can only have been written during the call to
    // StartRoutine.
    EXPECT_EQ(events, (Events{"step 0"}));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(RoutineScheduler::AttachedTo(probe), 1u);
    engine.StepFrames(2);
    EXPECT_EQ(events, (Events{"step 0", "step 1", "step 2"}));
}

// The waits resume once per frame, from the frame after the one they began in, wherever in the
// frame they began.
TEST_F(RoutineTest, NextFrameResumesOncePerFrameFromTheNextFrame) {
    StartRoutine(probe, LogEachFrame(&events, "outside"));
    probe.onFirstUpdate = [this](Probe& self) {
        StartRoutine(self, LogEachFrame(&events, "in Update"));
    };
    engine.StepFrames(3);
    // "in Update 1" comes before "outside 1" because Update runs before waiting routines are
    // resumed. The routine started in that Update has already had its step for frame 1 and is not
    // resumed again until frame 2. From then on the two run in the order they were started.
    EXPECT_EQ(events, (Events{"outside 0", "in Update 1", "outside 1", "outside 2", "in Update 2",
                              "outside 3", "in Update 3"}));
}

TEST_F(RoutineTest, WaitForEndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
    probe.logTicks = true;
    probe.onFirstUpdate = [this](Probe& self) {
        // The log is passed as a parameter instead of being captured: a lambda's captures stay in
        // the lambda object, which is gone once this call is over, while parameters are kept in
        // the coroutine frame.
        StartRoutine(self, [](Events* log) -> Routine {
            log->push_back("started " + Frame());
            co_await WaitForEndOfFrame();
            log->push_back("end of frame " + Frame());
            co_await WaitForEndOfFrame();
            log->push_back("end of frame " + Frame());
            co_await NextFrame();
            log->push_back("next frame " + Frame());
        }(&events));
    };
    engine.StepFrames(3);
    // The second end-of-frame wait begins at the end of frame 1 and resumes at the end of frame 2,
    // not at once. In frame 3 the plain NextFrame resumes between Update and LateUpdate.
    EXPECT_EQ(events, (Events{"Update 1", "started 1", "LateUpdate 1", "end of frame 1", "Update 2",
                              "LateUpdate 2", "end of frame 2", "Update 3", "next frame 3", "LateUpdate 3"}));
}

struct SecondsCase {
    const char* name;
    double seconds;
    float step;
    int waits;
    // The frame expected after each wait. Must not be empty, as the last entry decides how many
    // frames are stepped.
    std::vector<std::int64_t> frames;
};

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFirstFrameAtOrPastItsTime) {
    // At 0.1 s a frame, a wait of 0.26 s has not passed at 0.2 and ends at 0.3, in frame 3. The
    // float 0.7f is slightly less than the double 0.7, so a strict comparison would resume one
    // frame late; the row demands frame 1. Zero and negative waits still give up one frame each.
    const SecondsCase cases[] = {
        {"half a second at 1/60", 0.5, 1.0f / 60.0f, 1, {30}},
        {"float step a hair short of the wait", 0.7, 0.7f, 1, {1}},
        {"between two frames", 0.26, 0.1f, 1, {3}},
        {"each wait starts from the frame the last one ended", 0.5, 1.0f / 60.0f, 3, {30, 60, 90}},
        {"a frame longer than the wait", 0.01, 0.25f, 2, {1, 2}},
        {"zero waits one frame", 0.0, 1.0f / 60.0f, 2, {1, 2}},
        {"negative waits one frame", -1.0, 1.0f / 60.0f, 1, {1}},
    };
    for (const SecondsCase& row : cases) {
        SCOPED_TRACE(row.name);
        for (const bool realtime : {false, true}) {
            TestEngine fresh;
            Probe& owner = fresh.Create("Timer").AddComponent<Probe>();
            std::vector<std::int64_t> frames;
            StartRoutine(owner, FramesOfSecondsWaits(&frames, row.seconds, row.waits, realtime));
            // Five frames to spare let a late resume be recorded, so a failure shows the wrong
            // frame number and not just a missing entry.
            fresh.StepFrames(static_cast<int>(row.frames.back()) + 5, row.step);
            EXPECT_EQ(frames, row.frames) << (realtime ? "realtime" : "game time");
        }
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotRealtimeWaits) {
    std::vector<std::int64_t> game;
    std::vector<std::int64_t> real;
    StartRoutine(probe, FramesOfSecondsWaits(&game, 0.5, 1, false));
    StartRoutine(probe, FramesOfSecondsWaits(&real, 0.5, 1, true));
    // Set after both waits have begun, so the scale has to act on waits already in progress. Over
    // the next 60 frames game time stands still, while the realtime wait ends after 30 frames of
    // 1/60 s.
    Time::SetTimeScale(0.0f);
    engine.StepFrames(60);
    EXPECT_EQ(real, (std::vector<std::int64_t>{30}));
    EXPECT_TRUE(game.empty());
    Time::SetTimeScale(2.0f);
    engine.StepFrames(20);
    // The game-time wait had made no progress by frame 60, so it needs its full 0.5 s from there:
    // 60 + 15 = 75.
    EXPECT_EQ(game, (std::vector<std::int64_t>{75}));  // 15 frames of 1/30 s of game time
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileResumeInTheFrameTheirConditionHolds) {
    int counter = 0;
    // All three routines write here, so each marks its entries: plain for the first, negative for
    // the second, plus 100 for the third.
    std::vector<std::int64_t> frames;
    auto untilThree = [](int* value, std::vector<std::int64_t>* log) -> Routine {
        co_await WaitUntil([value] { return *value >= 3; });
        log->push_back(Time::frameCount());
    };
    auto whileBelowFive = [](int* value, std::vector<std::int64_t>* log) -> Routine {
        co_await WaitWhile([value] { return *value < 5; });
        log->push_back(-Time::frameCount());
    };
    auto alreadyTrue = [](std::vector<std::int64_t>* log) -> Routine {
        // Even a condition that is true from the start is first checked in the next frame, hence
        // 101 and not 100.
        co_await WaitUntil([] { return true; });
        log->push_back(100 + Time::frameCount());
    };
    StartRoutine(probe, untilThree(&counter, &frames));
    StartRoutine(probe, whileBelowFive(&counter, &frames));
    StartRoutine(probe, alreadyTrue(&frames));
    for (int frame = 1; frame <= 6; ++frame) {
        // Set before the step, so the checks made during frame 3 already see 3, and those in frame
        // 5 see 5.
        counter = frame;
        engine.Step(TestEngine::kStep);
    }
    EXPECT_EQ(frames, (std::vector<std::int64_t>{101, 3, -5}));
}

struct StopCase {
    const char* name;
    void (*act)(GameObject& parent, GameObject& object, Probe& probe);
    bool stops;
};

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    const StopCase cases[] = {
        {"disable the component", [](GameObject&, GameObject&, Probe& p) { p.SetEnabled(false); }, false},
        {"deactivate the object", [](GameObject&, GameObject& o, Probe&) { o.SetActive(false); }, true},
        {"deactivate the parent", [](GameObject& parent, GameObject&, Probe&) { parent.SetActive(false); },
         true},
    };
    for (const StopCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Declared before the engine so that it is destroyed after it: in the case that does not
        // stop the routine, its guard still writes here while the engine shuts down.
        Events log;
        TestEngine fresh;
        GameObject& parent = fresh.Create("Parent");
        GameObject& child = fresh.Create("Child", &parent);
        Probe& owner = child.AddComponent<Probe>();
        const RoutineHandle handle = StartRoutine(owner, LogEachFrame(&log, "tick"));
        fresh.StepFrames(1);
        row.act(parent, child, owner);
        fresh.StepFrames(2);
        if (row.stops) {
            // The guard is stamped 1, not 2, because deactivation destroys the coroutine frame
            // during the call, before another frame is stepped.
            EXPECT_EQ(log, (Events{"tick 0", "tick 1", "~tick 1"}));
            EXPECT_TRUE(handle.IsDone());
            EXPECT_EQ(RoutineScheduler::AttachedTo(owner), 0u);
        } else {
            EXPECT_EQ(log, (Events{"tick 0", "tick 1", "tick 2", "tick 3"}));
            EXPECT_TRUE(handle.IsRunning());
        }
    }
}

TEST_F(RoutineTest, DestructionEndsRoutinesAtTheEndOfTheFrame) {
    GameObject& other = engine.Create("Other");
    Probe& otherProbe = AddProbe(other);
    const RoutineHandle onObject = StartRoutine(probe, LogEachFrame(&events, "object"));
    const RoutineHandle onComponent = StartRoutine(otherProbe, LogEachFrame(&events, "component"));
    // One routine loses its whole game object, the other only its component. Both are still
    // resumed later in this frame, as "object 1" and "component 1" show, because Destroy takes
    // effect at the end of the frame.
    probe.onFirstUpdate = [&](Probe&) {
        Destroy(object);
        Destroy(otherProbe);
    };
    engine.StepFrames(1);
    EXPECT_EQ(events,
              (Events{"object 0", "component 0", "object 1", "component 1", "~object 1", "~component 1"}));
    EXPECT_TRUE(onObject.IsDone());
    EXPECT_TRUE(onComponent.IsDone());
    // The destroyed objects must not be touched from here on; only the log and the handles are
    // still usable.
    engine.StepFrames(1);
    EXPECT_EQ(events.size(), 6u);
}

Routine HoldsTwoLocals(Events* events) {
    Guard first(events, "first");
    Guard second(events, "second");
    // Ten seconds are 600 frames at 1/60 s, so the 700 frames stepped at the end of the test would
    // reach the last line if the stopped routine were still alive.
    co_await WaitForSeconds(10.0);
    events->push_back("never");
}

TEST_F(RoutineTest, StopRoutineMidWaitDestroysTheFrameAndItsLocals) {
    // Taken before any routine starts; finding the same count at the end shows that all three
    // coroutine frames went back to the pool.
    const std::size_t blocksBefore = RoutineFramePool::LiveBlocks();
    const RoutineHandle handle = StartRoutine(probe, HoldsTwoLocals(&events));
    const RoutineHandle other = StartRoutine(probe, LogEachFrame(&events, "other"));
    const RoutineHandle third = StartRoutine(probe, LogEachFrame(&events, "third"));
    engine.StepFrames(1);
    StopRoutine(handle);
    // Locals go in reverse order of construction, and within the StopRoutine call itself, so both
    // are stamped with frame 1.
    EXPECT_EQ(events, (Events{"other 0", "third 0", "other 1", "third 1", "~second 1", "~first 1"}));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(other.IsRunning());
    StopRoutine(handle);  // a second stop does nothing
    events.clear();
    StopAllRoutines(probe);  // in the order they were started
    EXPECT_EQ(events, (Events{"~other 1", "~third 1"}));
    EXPECT_TRUE(other.IsDone());
    EXPECT_TRUE(third.IsDone());
    EXPECT_EQ(RoutineScheduler::AttachedTo(probe), 0u);
    EXPECT_EQ(RoutineFramePool::LiveBlocks(), blocksBefore);
    engine.StepFrames(700);
    EXPECT_EQ(events.size(), 2u);
}

struct SelfStopCase {
    const char* name;
    void (*stop)(Probe& owner, const RoutineHandle& self);
    Events events;
};

Routine StopsItself(Probe* owner, RoutineHandle* self, void (*stop)(Probe&, const RoutineHandle&),
                    Events* events) {
    Guard guard(events, "guard");
    // The handle is assigned only when StartRoutine returns, which is after this first step.
    // Waiting a frame makes sure that *self refers to this routine when it is used.
    co_await NextFrame();
    stop(*owner, *self);
    events->push_back("after stop " + Frame());
    // The stop takes effect here: the routine is suspended, then destroyed, so "resumed" does not
    // appear in any expected log.
    co_await NextFrame();
    events->push_back("resumed " + Frame());
    co_await NextFrame();
    events->push_back("never");
}

// Stopped from inside its own step, a routine goes on to its next wait and ends there.
TEST_F(RoutineTest, ARoutineStoppedFromItsOwnStepEndsAtItsNextWait) {
    const SelfStopCase cases[] = {
        {"StopRoutine of itself",
         [](Probe&, const RoutineHandle& self) { StopRoutine(self); },
         {"after stop 1", "~guard 1"}},
        {"StopAllRoutines of its owner",
         [](Probe& owner, const RoutineHandle&) { StopAllRoutines(owner); },
         {"after stop 1", "~guard 1"}},
        {"deactivating its own object",
         [](Probe& owner, const RoutineHandle&) { owner.gameObject().SetActive(false); },
         {"after stop 1", "~guard 1"}},
        {"destroying its own object: at the end of the frame",
         [](Probe& owner, const RoutineHandle&) { Destroy(owner.gameObject()); },
         {"after stop 1", "~guard 1"}},
        {"deactivating and reactivating its object",
         [](Probe& owner, const RoutineHandle&) {
             // Being active again before the routine reaches its next wait does not cancel the
             // stop.
             owner.gameObject().SetActive(false);
             owner.gameObject().SetActive(true);
         },
         {"after stop 1", "~guard 1"}},
    };
    for (const SelfStopCase& row : cases) {
        SCOPED_TRACE(row.name);
        Events log;
        TestEngine fresh;
        Probe& owner = fresh.Create("Self").AddComponent<Probe>();
        RoutineHandle self;
        self = StartRoutine(owner, StopsItself(&owner, &self, row.stop, &log));
        // In the destroy case the probe is gone after the steps and the owner reference dangles.
        // The handle then tests false, which skips the last check.
        const Handle<Probe> alive(owner);
        fresh.StepFrames(3);
        EXPECT_EQ(log, row.events);
        EXPECT_TRUE(self.IsDone());
        if (alive) {
            EXPECT_EQ(RoutineScheduler::AttachedTo(*alive), 0u);
        }
    }
}

TEST_F(RoutineTest, AWaitUntilWhoseCheckDeactivatesTheOwnerEndsAfterTheCheck) {
    auto waits = [](GameObject* target, Events* log) -> Routine {
        Guard guard(log, "guard");
        co_await WaitUntil([target, log] {
            // Deactivation ends the routine that owns this very predicate. The coroutine frame
            // must survive until the check returns, as the next line still uses the captures. The
            // true result must not resume the routine either.
            target->SetActive(false);
            log->push_back("checked " + Frame());
            return true;
        });
        log->push_back("never");
    };
    const RoutineHandle handle = StartRoutine(probe, waits(&object, &events));
    engine.StepFrames(2);
    EXPECT_EQ(events, (Events{"checked 1", "~guard 1"}));
    EXPECT_TRUE(handle.IsDone());
}

// With zero frames it does not suspend at all and finishes within the step that awaited it.
Routine Inner(Events* events, int frames) {
    Guard guard(events, "inner");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    events->push_back("inner done " + Frame());
}

Routine Outer(Events* events, int innerFrames) {
    Guard guard(events, "outer");
    events->push_back("outer begins " + Frame());
    co_await Inner(events, innerFrames);
    events->push_back("outer goes on " + Frame());
    co_await Inner(events, 0);
    events->push_back("outer done " + Frame());
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    const RoutineHandle handle = StartRoutine(probe, Outer(&events, 2));
    engine.StepFrames(1);
    EXPECT_TRUE(handle.IsRunning());
    engine.StepFrames(1);
    // The outer routine continues in the same frame in which the inner one ends, and the second
    // Inner, with no waits, costs no frame either. Each inner guard is gone before the outer
    // routine logs again.
    EXPECT_EQ(events, (Events{"outer begins 0", "inner done 2", "~inner 2", "outer goes on 2", "inner done 2",
                              "~inner 2", "outer done 2", "~outer 2"}));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(RoutineScheduler::AttachedTo(probe), 0u);
}

TEST_F(RoutineTest, ANestedRoutineEndsWithItsOwner) {
    const RoutineHandle handle = StartRoutine(probe, Outer(&events, 10));
    engine.StepFrames(2);
    object.SetActive(false);
    // The inner routine, still waiting after two of its ten frames, is torn down before the outer
    // one that awaits it.
    EXPECT_EQ(events, (Events{"outer begins 0", "~inner 2", "~outer 2"}));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, AnExceptionIsLoggedWithTheOwnerAndEndsOnlyThatRoutine) {
    auto throwsAfterAFrame = [](Events* log) -> Routine {
        Guard guard(log, "thrower");
        co_await NextFrame();
        throw std::runtime_error("the door is locked");
    };
    auto throwsInside = [](Events* log) -> Routine {
        co_await Inner(log, 0);
        // The exception starts in an awaited routine one frame later and passes through the
        // co_await into the outer routine. It ends both but is logged once.
        co_await [](Events* inner) -> Routine {
            Guard guard(inner, "nested thrower");
            co_await NextFrame();
            throw std::runtime_error("nested");
        }(log);
        log->push_back("never");
    };
    auto predicateThrows = []() -> Routine {
        // Thrown while the condition is being checked and not by a statement of the routine's
        // body; the outcome must be the same.
        co_await WaitUntil([]() -> bool { throw std::runtime_error("no such door"); });
    };
    const RoutineHandle thrower = StartRoutine(probe, throwsAfterAFrame(&events));
    const RoutineHandle nested = StartRoutine(probe, throwsInside(&events));
    const RoutineHandle polled = StartRoutine(probe, predicateThrows());
    const RoutineHandle survivor = StartRoutine(probe, LogEachFrame(&events, "survivor"));
    engine.StepFrames(2);
    EXPECT_EQ(engine.Errors(), (std::vector<std::string>{"Exception: the door is locked", "Exception: nested",
                                                         "Exception: no such door"}));
    EXPECT_EQ(engine.Logger().Entries().front().context, "Probe");
    EXPECT_TRUE(thrower.IsDone());
    EXPECT_TRUE(nested.IsDone());
    EXPECT_TRUE(polled.IsDone());
    EXPECT_TRUE(survivor.IsRunning());
    // Both guards are destroyed in frame 1, when the exceptions unwind their routines. The
    // survivor, started last, still gets its step in that frame and the next.
    EXPECT_EQ(events, (Events{"inner done 0", "~inner 0", "survivor 0", "~thrower 1", "~nested thrower 1",
                              "survivor 1", "survivor 2"}));
    EXPECT_EQ(RoutineScheduler::AttachedTo(probe), 1u);
}

TEST_F(RoutineTest, AHandleReadsDoneOnceItsRoutineEnds) {
    // Ends without waiting, so the routine is over before StartRoutine returns and the handle it
    // gives is already done.
    auto quick = []() -> Routine {
        co_return;
    };
    const RoutineHandle finishedAtStart = StartRoutine(probe, quick());
    EXPECT_TRUE(finishedAtStart.IsDone());
    EXPECT_TRUE(finishedAtStart == nullptr);
    EXPECT_FALSE(finishedAtStart);
    EXPECT_TRUE(RoutineHandle().IsDone());

    const RoutineHandle later = StartRoutine(probe, Inner(&events, 1));
    EXPECT_TRUE(later);
    engine.StepFrames(1);
    EXPECT_TRUE(later.IsDone());
    // The ended routine's slot is reused: the old handle still reads done, the new one running.
    const RoutineHandle reused = StartRoutine(probe, LogEachFrame(&events, "reuse"));
    EXPECT_TRUE(later.IsDone());
    EXPECT_TRUE(reused.IsRunning());
    EXPECT_FALSE(reused == later);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAnErrorAndRunsNothing) {
    object.SetActive(false);
    // The argument to StartRoutine creates a coroutine frame before the start is refused, so an
    // unchanged count shows that the refused frame was released. The empty log shows that its body
    // did not begin, since even its guard would have logged.
    const std::size_t blocksBefore = RoutineFramePool::LiveBlocks();
    const RoutineHandle handle = StartRoutine(probe, LogEachFrame(&events, "never"));
    EXPECT_EQ(
        engine.Errors(),
        (std::vector<std::string>{"Routines: cannot start a routine on Probe because its game object Hero is "
                                  "inactive"}));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(RoutineScheduler::AttachedTo(probe), 0u);
    EXPECT_EQ(RoutineFramePool::LiveBlocks(), blocksBefore);
}

// An awaiter of another module: resumes when the module wakes it.
class WaitForSignal {
public:
    explicit WaitForSignal(RoutineWakeup* slot) : _slot(slot) {}
    // Always suspends, so a wake-up is created on each wait.
    bool await_ready() const noexcept { return false; }
    // Runs once the routine is suspended and overwrites the slot, so the owner of the slot holds
    // the wake-up of the latest wait.
    void await_suspend(std::coroutine_handle<RoutinePromise> awaiting) {
        *_slot = SuspendUntilWoken(awaiting);
    }
    void await_resume() const noexcept {}

private:
    RoutineWakeup* _slot;
};

TEST_F(RoutineTest, AWakeupResumesAtTheNextRoutinesStepOnce) {
    RoutineWakeup wakeup;
    auto waitsTwice = [](RoutineWakeup* slot, Events* log) -> Routine {
        co_await WaitForSignal(slot);
        log->push_back("woken " + Frame());
        co_await WaitForSignal(slot);
        log->push_back("woken again " + Frame());
    };
    const RoutineHandle handle = StartRoutine(probe, waitsTwice(&wakeup, &events));
    engine.StepFrames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(wakeup.IsWaiting());
    // Copied because the second wait overwrites the slot; the copy still belongs to the first
    // wait, which will be over by the time it is used.
    const RoutineWakeup first = wakeup;
    probe.onFirstUpdate = [&](Probe&) {
        wakeup.Wake();
    };  // in Update: resumes in this frame's Routines step
    engine.StepFrames(1);
    EXPECT_EQ(events, (Events{"woken 3"}));
    first.Wake();  // stale: the routine now waits on a new wake-up
    wakeup.Wake();
    // Waking twice before the next step still resumes the routine once, as the single "woken again
    // 4" shows.
    wakeup.Wake();
    engine.StepFrames(2);
    EXPECT_EQ(events, (Events{"woken 3", "woken again 4"}));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_FALSE(wakeup.IsWaiting());
}

}  // namespace
