/*
 * Collects raw input events as they arrive and turns them into one steady snapshot per frame. The
 * Queue methods append to _queue; at the Input step TakeSnapshot clears what belonged to the last
 * frame, moves the queue behind the events still waiting, and applies them in order. Apply refuses
 * an event that would hide a change made in the same frame, and that event and those behind it
 * wait for the next snapshot.
 */
#include "engine/input/InputModule.h"

#include <algorithm>

InputModule::InputModule(Engine& /*engine*/) {
    _queue.reserve(32);
    _waiting.reserve(32);
    _touches.reserve(10);
}

void InputModule::RunFrameStep(FrameStep step) {
    if (step == FrameStep::Input) {
        TakeSnapshot();
    }
}

void InputModule::Queue(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::MousePosition:
            QueueMousePosition(event.position);
            return;
        case InputEvent::Kind::MouseButton:
            QueueMouseButton(event.code, event.down);
            return;
        case InputEvent::Kind::Touch:
            QueueTouch(event.code, event.phase, event.position);
            return;
        case InputEvent::Kind::Scroll:
            QueueScroll(event.position);
            return;
        case InputEvent::Kind::Text:
            QueueText(event.text);
            return;
    }
}

void InputModule::QueueMousePosition(glm::vec2 position) {
    Tell({InputEvent::Kind::MousePosition, 0, TouchPhase::Began, false, position, {}});
    _queue.push_back({EventKind::MousePosition, 0, TouchPhase::Began, false, position});
}

// Unknown buttons are dropped here, before anything is told or queued, so Apply can index _buttons
// by the event's code without a check.
void InputModule::QueueMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons) {
        return;
    }
    Tell({InputEvent::Kind::MouseButton, button, TouchPhase::Began, down, {}, {}});
    _queue.push_back({EventKind::MouseButton, button, TouchPhase::Began, down, {}});
}

void InputModule::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    Tell({InputEvent::Kind::Touch, fingerId, phase, false, position, {}});
    _queue.push_back({EventKind::Touch, fingerId, phase, false, position});
}

void InputModule::QueueScroll(glm::vec2 delta) {
    Tell({InputEvent::Kind::Scroll, 0, TouchPhase::Began, false, delta, {}});
    _queue.push_back({EventKind::Scroll, 0, TouchPhase::Began, false, delta});
}

// The characters go into one shared buffer and the event carries only their byte count: typing
// "ab" and then "c" queues counts 2 and 1 over the buffer "abc". Buffer and events must therefore
// be filled and consumed in the same order.
void InputModule::QueueText(std::string_view typed) {
    Tell({InputEvent::Kind::Text, 0, TouchPhase::Began, false, {}, std::string(typed)});
    _queuedText.append(typed);
    _queue.push_back({EventKind::Text, static_cast<int>(typed.size()), TouchPhase::Began, false, {}});
}

bool InputModule::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && _buttons[static_cast<std::size_t>(button)].held;
}

bool InputModule::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && _buttons[static_cast<std::size_t>(button)].down;
}

bool InputModule::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && _buttons[static_cast<std::size_t>(button)].up;
}

// Null when the finger is not in the list. The pointer goes into _touches, so it must not be used
// after a touch is added or erased.
Touch* InputModule::FindTouch(int fingerId) {
    for (Touch& touch : _touches) {
        if (touch.fingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

void InputModule::TakeSnapshot() {
    // Fingers that left last frame are gone; the others start this frame stationary.
    for (std::size_t i = _touches.size(); i-- > 0;) {
        const TouchPhase phase = _touches[i].phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            _touches.erase(_touches.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    // Only the one-frame edges are cleared; held carries over until an event changes it.
    for (Button& button : _buttons) {
        button.down = false;
        button.up = false;
    }
    _scrollDelta = glm::vec2(0.0f);
    _inputString.clear();
    _pointerPath.clear();

    // Events that waited from the last frame come first, then the new ones, in order.
    _waiting.insert(_waiting.end(), _queue.begin(), _queue.end());
    _queue.clear();
    std::size_t textOffset = 0;
    std::size_t taken = 0;
    // Stops at the first refused event instead of skipping it, which keeps the order across all
    // kinds. With press, release, move queued together, the press is taken now, and the move waits
    // behind the release, so the pointer does not run ahead of the click.
    while (taken < _waiting.size() && Apply(_waiting[taken], textOffset)) {
        ++taken;
    }
    _waiting.erase(_waiting.begin(), _waiting.begin() + static_cast<std::ptrdiff_t>(taken));
    // Drops just the bytes of the text events applied, so the first waiting text event again
    // starts at offset 0.
    _queuedText.erase(0, textOffset);
}

// Drops only repeats in a row; a path that comes back to an earlier point keeps both visits.
void InputModule::AddToPointerPath(glm::vec2 position) {
    if (_pointerPath.empty() || _pointerPath.back() != position) {
        _pointerPath.push_back(position);
    }
}

// False means the event must wait, and nothing has been changed by then. True means it is used up,
// which includes events that are ignored.
bool InputModule::Apply(const Event& event, std::size_t& textOffset) {
    switch (event.kind) {
        case EventKind::MousePosition:
            _mousePosition = event.position;
            AddToPointerPath(event.position);
            return true;
        case EventKind::Scroll:
            _scrollDelta += event.position;
            return true;
        case EventKind::Text:
            _inputString.append(_queuedText, textOffset, static_cast<std::size_t>(event.code));
            textOffset += static_cast<std::size_t>(event.code);
            return true;
        case EventKind::MouseButton: {
            Button& button = _buttons[static_cast<std::size_t>(event.code)];
            // Tested before the edges, so a repeated press neither gives a second down nor holds
            // up the queue.
            if (event.down == button.held) {
                return true;  // no change
            }
            if ((event.down && button.up) || (!event.down && button.down)) {
                return false;  // would undo this frame's change: next frame
            }
            button.held = event.down;
            (event.down ? button.down : button.up) = true;
            return true;
        }
        case EventKind::Touch: {
            Touch* touch = FindTouch(event.code);
            if (event.phase == TouchPhase::Began) {
                if (touch != nullptr) {
                    // A finger that left this frame touches again next frame; a second start of a
                    // finger that is down is ignored.
                    return touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
                }
                _touches.push_back({event.code, event.position, glm::vec2(0.0f), TouchPhase::Began});
                // Only the front touch draws the pointer path. The size is tested after the push,
                // so 1 means this finger is alone in the list.
                if (_touches.size() == 1) {
                    AddToPointerPath(event.position);
                }
                return true;
            }
            if (touch == nullptr) {
                return true;  // a finger we never saw touch down: ignored
            }
            if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
                return false;
            }
            const bool first = touch == &_touches.front();
            if (event.phase == TouchPhase::Moved || event.phase == TouchPhase::Stationary) {
                if (first) {
                    AddToPointerPath(event.position);
                }
                // Adds up all moves of the frame, and must run before position is overwritten.
                // From x = 10, moves to 14 and then 11 add 4 and -3, a delta of 1.
                touch->deltaPosition += event.position - touch->position;
                touch->position = event.position;
                // A finger that lands and moves in one frame stays Began, so its start is not
                // lost; its delta still shows the movement.
                if (touch->phase != TouchPhase::Began && touch->deltaPosition != glm::vec2(0.0f)) {
                    touch->phase = TouchPhase::Moved;
                }
                return true;
            }
            // A quick tap thus spans two snapshots: Began in one, then Ended in the next, where
            // the reset to Stationary lets the waiting event through. The snapshot after that
            // removes the finger.
            if (touch->phase == TouchPhase::Began) {
                return false;  // ends next frame, so its start is seen
            }
            if (first) {
                AddToPointerPath(event.position);
            }
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            touch->phase = event.phase;
            return true;
        }
    }
    return true;
}
