/*
 * Answers static input queries by forwarding them to the InputModule of the current engine,
 * keeping no state of its own. Each call looks the engine up again through Module(), so an engine
 * must be current before any of them is used.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"

InputModule& Input::Module() {
    return Engine::Current()->Module<InputModule>();
}

bool Input::GetMouseButton(int button) {
    return Module().GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    return Module().GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    return Module().GetMouseButtonUp(button);
}

glm::vec2 Input::mousePosition() {
    return Module().mousePosition();
}

glm::vec2 Input::mouseScrollDelta() {
    return Module().mouseScrollDelta();
}

bool Input::mousePresent() {
    return Module().mousePresent();
}

int Input::touchCount() {
    return static_cast<int>(Module().touches().size());
}

const std::vector<glm::vec2>& Input::pointerPath() {
    return Module().pointerPath();
}

// An index outside the list gives a default Touch: with two touches, both -1 and 2 do. The sign is
// tested before the cast to the unsigned size type.
Touch Input::GetTouch(int index) {
    const auto& touches = Module().touches();
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return Module().touches();
}

const std::string& Input::inputString() {
    return Module().inputString();
}
