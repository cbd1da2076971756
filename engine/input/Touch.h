#pragma once

#include <glm/vec2.hpp>

// The phase of a finger in this frame: it touched down (Began), moved, stayed put (Stationary),
// was lifted (Ended) or was taken away by the system (Canceled).
enum class TouchPhase : unsigned char { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame. Positions are in pixels from the lower left
// corner of the screen; deltaPosition is the movement since the previous frame.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};
