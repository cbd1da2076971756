#pragma once

#include <glm/vec2.hpp>

#include "engine/input/Input.h"

// The one-finger reading shared by the world's touch controls: the mouse's left button, or the first
// touch when a finger is down (a touch wins over the mouse).
namespace PointerInput {

// The left button went down this frame, or the first touch began this frame.
inline bool PressStarted() {
    return Input::GetMouseButtonDown(0) ||
           (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
}

// The left button is held, or a finger touches.
inline bool Held() {
    return Input::GetMouseButton(0) || Input::touchCount() > 0;
}

// Pixels from the lower left: the first touch's position, else the mouse's.
inline glm::vec2 Position() {
    return Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
}

}  // namespace PointerInput
