/*
 * Keeps the screen's values in a ScreenState held by the current engine, so every call here needs
 * a current engine.
 */
#include "engine/render/Screen.h"

#include "engine/core/Engine.h"

namespace {

ScreenState& State() {
    return Engine::Current()->Statics<ScreenState>();
}

}  // namespace

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

float Screen::dpi() {
    return State().dpi;
}

void Screen::SetResolution(int width, int height) {
    // Zero or negative becomes 1: (0, 720) is stored as 1 x 720.
    State().width = width > 0 ? width : 1;
    State().height = height > 0 ? height : 1;
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}
