#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineModule.h"
#include "engine/input/Touch.h"

class Engine;

// One raw event as it was queued: what a replay records and plays back.
struct InputEvent {
    enum class Kind : std::uint8_t { MousePosition, MouseButton, Touch, Scroll, Text };
    Kind kind = Kind::MousePosition;
    int code = 0;  // the button, or the finger id
    TouchPhase phase = TouchPhase::Began;
    bool down = false;
    glm::vec2 position{0.0f};  // a position, or the scroll's delta
    std::string text;
};

// The engine's input state: raw events go into a queue whenever they arrive (front end, tests,
// automated play), and at FrameStep::Input the queue becomes this frame's snapshot, which stays
// the same for the whole frame.
//
// Snapshot rules:
// - A button is "down" in the frame its press is taken, "up" in the frame its release is taken,
//   and held from the press frame up to the frame before the release.
// - A finger's phase is Began in the frame it touches, Ended or Canceled in the frame it leaves
//   (it is gone the frame after), Moved when it moved this frame, else Stationary.
// - An event that would undo a change made in the same snapshot (the release of a button pressed
//   in this frame, the end of a touch that began in this frame) waits, with every event after it,
//   for the next frame: a press and release queued together are seen as a press this frame and a
//   release the next, so no press is ever missed.
//
// Positions are in pixels, origin at the lower left corner of the screen. Mouse buttons are
// 0 left, 1 right, 2 middle.
class InputModule : public EngineModule {
public:
    static constexpr int kMouseButtons = 3;

    explicit InputModule(Engine& engine);

    std::uint32_t FrameSteps() const override { return StepBit(FrameStep::Input); }
    void RunFrameStep(FrameStep step) override;

    // Queuing (front ends and scripted input).
    void QueueMousePosition(glm::vec2 position);
    void QueueMouseButton(int button, bool down);
    void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    void QueueScroll(glm::vec2 delta);
    void QueueText(std::string_view typed);
    void SetMousePresent(bool present) { _mousePresent = present; }
    // Queues a recorded event as the Queue* call that made it.
    void Queue(const InputEvent& event);
    // Told of every event as it is queued, before it waits for the next snapshot (a replay
    // recorder); one listener, replaced by the next, none by default.
    void SetQueueListener(std::function<void(const InputEvent&)> listener) {
        _listener = std::move(listener);
    }

    // The snapshot of this frame.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return _mousePosition; }
    glm::vec2 mouseScrollDelta() const { return _scrollDelta; }
    bool mousePresent() const { return _mousePresent; }
    const std::vector<Touch>& touches() const { return _touches; }
    // Every position the pointer (the mouse, or the first finger down) took in the events of this
    // frame's snapshot, in order, without repeats: a phone delivers many moves between two frames,
    // and a stroke drawn from them all keeps its shape. Empty when it did not move or touch down.
    const std::vector<glm::vec2>& pointerPath() const { return _pointerPath; }
    const std::string& inputString() const { return _inputString; }

    // Takes the queued events into a new snapshot now (what FrameStep::Input does).
    void TakeSnapshot();

private:
    enum class EventKind : std::uint8_t { MousePosition, MouseButton, Touch, Scroll, Text };
    struct Event {
        EventKind kind;
        int code = 0;  // button, finger id or text length
        TouchPhase phase = TouchPhase::Began;
        bool down = false;
        glm::vec2 position{0.0f};
    };
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    // Applies one event to the snapshot; false when it must wait for the next frame.
    bool Apply(const Event& event, std::size_t& textOffset);
    void AddToPointerPath(glm::vec2 position);
    Touch* FindTouch(int fingerId);

    void Tell(InputEvent event) const {
        if (_listener) {
            _listener(event);
        }
    }

    std::function<void(const InputEvent&)> _listener;
    std::vector<Event> _queue;
    std::vector<Event> _waiting;
    std::string _queuedText;
    std::array<Button, kMouseButtons> _buttons{};
    glm::vec2 _mousePosition{0.0f};
    glm::vec2 _scrollDelta{0.0f};
    bool _mousePresent = true;
    std::vector<Touch> _touches;
    std::vector<glm::vec2> _pointerPath;
    std::string _inputString;
};
