/*
 * Feeds queued input events to an InputModule one frame at a time and checks what the static Input
 * functions report after each step. Most tests are tables of frames run by RunFrames, which queues
 * a row's events, steps the engine once and compares a short string made by a reader function. A
 * table runs on one engine, so a row depends on the rows before it, while separate tests share no
 * engine. The order of queue, step and read matters, because queued events show up only after the
 * step.
 */
#include "engine/input/InputModule.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"

#include "tests/support/TestEngine.h"

namespace {

std::string ButtonState() {
    std::string state;
    state += Input::GetMouseButtonDown(0) ? "down " : "";
    state += Input::GetMouseButton(0) ? "held " : "";
    state += Input::GetMouseButtonUp(0) ? "up " : "";
    // Each word brings a trailing space, so "down held " loses its last character. The empty case
    // must be handled first, as size() - 1 would wrap around.
    return state.empty() ? "-" : state.substr(0, state.size() - 1);
}

std::string TouchState() {
    if (Input::touchCount() == 0) {
        return "-";
    }
    const Touch touch = Input::GetTouch(0);
    // Indexed by the phase's numeric value, so the names must stay in the order of TouchPhase.
    static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return std::string(kPhases[static_cast<int>(touch.phase)]) + " " + std::to_string(int(touch.position.x)) +
           " d" + std::to_string(int(touch.deltaPosition.x));
}

struct Frame {
    // May be null for a frame without new events; RunFrames tests it first, because calling an
    // empty std::function throws.
    std::function<void(InputModule&)> queue;  // events queued before the frame
    std::string expected;
};

void RunFrames(const std::vector<Frame>& frames, std::string (*read)()) {
    TestEngine engine;
    InputModule& input = engine.Module<InputModule>();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        if (frames[i].queue) {
            frames[i].queue(input);
        }
        engine.StepFrames(1);
        EXPECT_EQ(read(), frames[i].expected);
    }
}

}  // namespace

TEST(InputModule, MouseButtonIsDownHeldAndUpAcrossFrames) {
    RunFrames({{[](InputModule& in) { in.QueueMouseButton(0, true); }, "down held"},
               {nullptr, "held"},
               {nullptr, "held"},
               {[](InputModule& in) { in.QueueMouseButton(0, false); }, "up"},
               {nullptr, "-"}},
              ButtonState);
}

// Three changes of one button in one frame are spread over three frames, one change in each, so
// that game code polling once a frame misses none of them. The fourth frame shows the second press
// still held.
TEST(InputModule, PressAndReleaseInOneFrameAreSeenInTwoFrames) {
    RunFrames({{[](InputModule& in) {
                    in.QueueMouseButton(0, true);
                    in.QueueMouseButton(0, false);
                    in.QueueMouseButton(0, true);
                },
                "down held"},
               {nullptr, "up"},
               {nullptr, "down held"},
               {nullptr, "held"}},
              ButtonState);
}

TEST(InputModule, TouchGoesThroughItsPhasesAndLeavesAfterEnding) {
    RunFrames({{[](InputModule& in) {
                    in.QueueTouch(3, TouchPhase::Began, {10, 10});
                },
                "Began 10 d0"},
               {[](InputModule& in) {
                    in.QueueTouch(3, TouchPhase::Moved, {15, 10});
                    // Two moves in a frame merge into one: the position is the last, 25, and the
                    // delta is measured from the previous frame's 10, giving 15 and not the 10
                    // between the two events.
                    in.QueueTouch(3, TouchPhase::Moved, {25, 10});
                },
                "Moved 25 d15"},
               {nullptr, "Stationary 25 d0"},
               {[](InputModule& in) {
                    in.QueueTouch(3, TouchPhase::Ended, {25, 10});
                },
                "Ended 25 d0"},
               {nullptr, "-"}},
              TouchState);
}

// The end is held back a frame; otherwise code that polls once a frame would miss the Began phase.
TEST(InputModule, TapWithinOneFrameBeginsThenEndsNextFrame) {
    RunFrames({{[](InputModule& in) {
                    in.QueueTouch(0, TouchPhase::Began, {40, 5});
                    in.QueueTouch(0, TouchPhase::Ended, {40, 5});
                },
                "Began 40 d0"},
               {nullptr, "Ended 40 d0"},
               {nullptr, "-"}},
              TouchState);
}

TEST(InputModule, SnapshotDoesNotChangeWithinAFrameAndKeepsTouchOrder) {
    TestEngine engine;
    InputModule& input = engine.Module<InputModule>();
    input.QueueMousePosition({100, 200});
    input.QueueTouch(7, TouchPhase::Began, {1, 1});
    input.QueueTouch(2, TouchPhase::Began, {2, 2});
    input.QueueText("ab");
    engine.StepFrames(1);
    // Queued after the step, so the reads below must still see 100, 200 until the next step.
    input.QueueMousePosition({300, 400});
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    ASSERT_EQ(Input::touchCount(), 2);
    // Touches are listed in order of arrival, not sorted by finger: 7 began before 2.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::inputString(), "ab");
    engine.StepFrames(1);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(300, 400));
    EXPECT_EQ(Input::inputString(), "");
}

namespace {

std::string PathState() {
    std::string path;
    for (const glm::vec2 p : Input::pointerPath()) {
        path += (path.empty() ? "" : " ") + std::to_string(int(p.x));
    }
    return path.empty() ? "-" : path;
}

}  // namespace

// The pointer's path keeps every position of the frame's events, in order and without repeats
// (a front end may send the mouse and the finger for one move), for the first finger only, and
// starts empty each frame.
TEST(InputModule, ThePointerPathKeepsEveryMoveOfTheFrameInOrder) {
    RunFrames({{[](InputModule& in) {
                    in.QueueMousePosition({10, 0});
                    in.QueueTouch(0, TouchPhase::Began, {10, 0});
                },
                "10"},
               {[](InputModule& in) {
                    // Each x arrives twice, from the mouse and from the finger, yet appears once.
                    // The path starts at 14, without the 10 where the previous frame ended.
                    for (float x : {14.0f, 30.0f, 18.0f, 40.0f}) {
                        in.QueueMousePosition({x, 0});
                        in.QueueTouch(0, TouchPhase::Moved, {x, 0});
                    }
                    in.QueueTouch(1, TouchPhase::Began, {500, 0});  // a second finger is not the pointer
                    in.QueueTouch(1, TouchPhase::Moved, {600, 0});
                },
                "14 30 18 40"},
               {nullptr, "-"},
               {[](InputModule& in) {
                    // The position of a touch's end belongs to the path as well.
                    in.QueueTouch(0, TouchPhase::Ended, {44, 0});
                },
                "44"}},
              PathState);
}
