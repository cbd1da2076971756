#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "driver/ScreenReader.h"

class Engine;

// The outcome of a driver action that waits for something: false with a sentence saying what was
// awaited when the frame limit passed first.
struct DriverResult {
    bool ok = true;
    std::string failure;

    explicit operator bool() const { return ok; }
};

// Plays the game as one finger would. It acts only through the engine's input (touches queued on
// the input module, the same events a phone delivers) and steps the engine's frames itself; it reads
// only what ScreenReader reads. Tests, the headless bot and the window's autoplay share it.
//
// Press, MoveFinger and Release queue touch events for the next frame; the waiting actions (Step,
// StepUntil, Hold, Tap, DragToward) advance frames. A wait that reaches its frame limit reports
// "PlayerDriver: gave up after N frames waiting for <what>" to the failure handler (by default an
// error in the engine's log; tests install one that fails the test) and returns that failure.
class PlayerDriver {
public:
    using FailureHandler = std::function<void(const std::string&)>;
    // Runs one frame of the given seconds; by default the engine's Step. A front end with a window
    // installs one that also takes its events and shows the frame, so a person can watch.
    using FrameStepper = std::function<void(float)>;

    explicit PlayerDriver(Engine& engine, float stepSeconds = 1.0f / 60.0f);

    void SetFailureHandler(FailureHandler handler) { _onFailure = std::move(handler); }
    void SetFrameStepper(FrameStepper stepper) { _stepFrame = std::move(stepper); }
    const ScreenReader& screen() const { return _screen; }
    Engine& engine() const { return _engine; }
    float stepSeconds() const { return _stepSeconds; }

    // The finger. A press while pressed lifts the finger first.
    void Press(glm::vec2 screenPoint);
    void MoveFinger(glm::vec2 screenPoint);
    void Release();
    bool IsPressed() const { return _pressed; }
    glm::vec2 FingerPosition() const { return _finger; }

    // Runs frames of the fixed step.
    void Step(int frames = 1);
    // Steps until `condition` holds (tested before each frame, so a condition already true steps
    // nothing), at most `frameLimit` frames.
    DriverResult StepUntil(const std::function<bool()>& condition, int frameLimit, std::string_view awaited);

    // Keeps the finger where it is for `frames` frames (pressing at `screenPoint` first when not
    // pressed), then lifts it and steps the frame that sees the release.
    void Hold(glm::vec2 screenPoint, int frames);
    // Presses at the centre of a shown UI element, steps a frame, lifts and steps a frame.
    DriverResult Tap(std::string_view uiObject);
    // Presses at a screen point, steps a frame, lifts and steps a frame.
    void TapAt(glm::vec2 screenPoint);

    struct DragOptions {
        // The object that walks (it is what is brought within `distance` of the target).
        std::string mover = "Player";
        // Where the finger goes down, as a fraction of the screen (from the lower left).
        glm::vec2 start{0.5f, 0.35f};
        // Finger offset from the press point for a full-speed drag, in screen widths.
        float reach = 0.2f;
        int frameLimit = 1200;
    };
    // Puts the finger down, drags it toward where `target` appears on the screen as seen from where
    // the mover appears, frame by frame, until the mover's world position is within `distance` of
    // the target's, then lifts the finger. The finger eases off as the mover closes in, so it stops
    // near the threshold rather than overshooting.
    DriverResult DragToward(std::string_view target, float distance, const DragOptions& options);
    DriverResult DragToward(std::string_view target, float distance) {
        return DragToward(target, distance, {});
    }

private:
    DriverResult Fail(std::string message);

    Engine& _engine;
    ScreenReader _screen;
    float _stepSeconds;
    FailureHandler _onFailure;
    FrameStepper _stepFrame;
    bool _pressed = false;
    glm::vec2 _finger{0.0f};
    static constexpr int kFingerId = 0;
};
