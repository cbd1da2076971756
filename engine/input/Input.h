#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Touch.h"

class InputModule;

// The current engine's input snapshot for this frame (see InputModule for the rules). Game code
// reads it from Update and the later steps; it does not change within a frame.
class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    static glm::vec2 mouseScrollDelta();
    static bool mousePresent();
    static int touchCount();
    // The touch at `index` (0 .. touchCount - 1), in the order the fingers touched down.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // See InputModule::pointerPath.
    static const std::vector<glm::vec2>& pointerPath();
    // The characters typed this frame ('\b' for a backspace, '\n' for return).
    static const std::string& inputString();

    // The module behind the facade, for front ends and scripted input.
    static InputModule& Module();
};
