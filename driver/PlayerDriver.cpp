/*
 * Plays the part of one finger on the screen and of the clock that moves the engine on. Press,
 * MoveFinger and Release only queue touch events, and a Step after them lets the engine act on
 * them, so the order of queueing and stepping decides what the game sees in which frame. Tap, Hold
 * and DragToward are built from these pieces and lift the finger again before they return. Failed
 * waits, taps and drags go through Fail, which tells the failure handler and returns the message.
 */
#include "driver/PlayerDriver.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"

PlayerDriver::PlayerDriver(Engine& engine, float stepSeconds)
    : _engine(engine),
      _screen(engine),
      _stepSeconds(stepSeconds),
      _onFailure([](const std::string& message) { Log::Error(message); }) {}

void PlayerDriver::Press(glm::vec2 screenPoint) {
    // There is one finger id, so a touch still down is ended at its old position before a new one
    // begins.
    if (_pressed) {
        Release();
    }
    _engine.Module<InputModule>().QueueTouch(kFingerId, TouchPhase::Began, screenPoint);
    _pressed = true;
    _finger = screenPoint;
}

void PlayerDriver::MoveFinger(glm::vec2 screenPoint) {
    if (!_pressed) {
        return;
    }
    _engine.Module<InputModule>().QueueTouch(kFingerId, TouchPhase::Moved, screenPoint);
    _finger = screenPoint;
}

void PlayerDriver::Release() {
    if (!_pressed) {
        return;
    }
    // The touch ends where the finger was last pressed or moved to, since the caller gives no
    // point.
    _engine.Module<InputModule>().QueueTouch(kFingerId, TouchPhase::Ended, _finger);
    _pressed = false;
}

void PlayerDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // A _stepFrame function, when set, takes the place of the engine's own step and gets the
        // same step time.
        if (_stepFrame) {
            _stepFrame(_stepSeconds);
        } else {
            _engine.Step(_stepSeconds);
        }
    }
}

// Checks before each step and once more after the last, so a limit of 3 allows three steps and
// four checks. A condition that already holds costs no frame, and a limit of 0 still checks once.
DriverResult PlayerDriver::StepUntil(const std::function<bool()>& condition, int frameLimit,
                                     std::string_view awaited) {
    for (int frame = 0; frame < frameLimit; ++frame) {
        if (condition()) {
            return {};
        }
        Step();
    }
    if (condition()) {
        return {};
    }
    return Fail("PlayerDriver: gave up after " + std::to_string(frameLimit) + " frames waiting for " +
                std::string(awaited));
}

void PlayerDriver::Hold(glm::vec2 screenPoint, int frames) {
    // A finger already down is held where it is, and screenPoint is then not used.
    if (!_pressed) {
        Press(screenPoint);
    }
    Step(frames);
    Release();
    Step();
}

void PlayerDriver::TapAt(glm::vec2 screenPoint) {
    Press(screenPoint);
    // Puts the press and the release into different frames.
    Step();
    Release();
    Step();
}

DriverResult PlayerDriver::Tap(std::string_view uiObject) {
    std::optional<glm::vec2> point = _screen.ScreenPointOfUiObject(uiObject);
    if (!point) {
        // Similar names are suggested only if the object is not shown at all; a shown one simply
        // has no point to tap.
        return Fail("PlayerDriver: cannot tap " + std::string(uiObject) + ": no such UI element is shown" +
                    (_screen.IsShown(uiObject) ? "" : _screen.DidYouMean(uiObject)));
    }
    TapAt(*point);
    return {};
}

DriverResult PlayerDriver::DragToward(std::string_view target, float distance, const DragOptions& options) {
    char distanceText[32];
    std::snprintf(distanceText, sizeof distanceText, "%g", static_cast<double>(distance));
    const std::string awaited = options.mover + " within " + distanceText + " of " + std::string(target);
    auto distanceLeft = [&]() -> std::optional<float> {
        auto moverAt = _screen.WorldPositionOf(options.mover);
        auto targetAt = _screen.WorldPositionOf(target);
        if (!moverAt || !targetAt) {
            return std::nullopt;
        }
        return glm::distance(*moverAt, *targetAt);
    };
    // Both objects must be there before the finger goes down. Should one vanish later, the drag
    // goes on with the finger back at its origin until the limit.
    if (!distanceLeft()) {
        const bool moverShown = _screen.WorldPositionOf(options.mover).has_value();
        const std::string missing = moverShown ? std::string(target) : options.mover;
        return Fail("PlayerDriver: cannot drag " + options.mover + " toward " + std::string(target) + ": " +
                    missing + " is not shown" + _screen.DidYouMean(missing));
    }
    const glm::vec2 size = _screen.ScreenSize();
    const glm::vec2 origin = options.start * size;
    // Reach is a share of the screen's width in both directions, so the drag is equally long
    // sideways and upwards.
    const float reachPixels = options.reach * size.x;
    Press(origin);
    Step();
    for (int frame = 0; frame < options.frameLimit; ++frame) {
        std::optional<float> left = distanceLeft();
        if (left && *left <= distance) {
            Release();
            Step();
            return {};
        }
        auto moverOnScreen = _screen.ScreenPointOfWorldObject(options.mover);
        auto targetOnScreen = _screen.ScreenPointOfWorldObject(target);
        glm::vec2 finger = origin;
        // Equal screen points give no direction, and normalising a zero vector would yield NaN.
        if (left && moverOnScreen && targetOnScreen && *moverOnScreen != *targetOnScreen) {
            // Full deflection while far; in proportion to what is left inside the last world unit
            // beyond the threshold, so the mover slows down as it arrives.
            const float deflection = std::clamp(*left - distance + 0.25f, 0.25f, 1.0f);
            // The finger is placed relative to the fixed origin, like a joystick's knob, not moved
            // on from its last place. For a distance of 2, a mover 2.25 away gets a deflection of
            // 0.5, and from 2.75 on the full 1.
            finger = origin + glm::normalize(*targetOnScreen - *moverOnScreen) * reachPixels * deflection;
        }
        MoveFinger(finger);
        Step();
    }
    // The finger is lifted on giving up too, so that no touch stays down for the next call.
    Release();
    Step();
    return Fail("PlayerDriver: gave up after " + std::to_string(options.frameLimit) + " frames waiting for " +
                awaited);
}

DriverResult PlayerDriver::Fail(std::string message) {
    if (_onFailure) {
        // The handler runs before the message is moved into the result.
        _onFailure(message);
    }
    return {false, std::move(message)};
}
