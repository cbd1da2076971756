#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace {

ScreenState& State() {
    return Engine::Current()->Statics<ScreenState>();
}

// Clamps a pair of opposite insets into [0, size - 1] together, so the area between them keeps a
// pixel; an over-large pair gives up space in proportion.
void ClampPair(float& a, float& b, float size) {
    a = std::max(0.0f, a);
    b = std::max(0.0f, b);
    const float room = std::max(0.0f, size - 1.0f);
    if (a + b > room && a + b > 0.0f) {
        const float k = room / (a + b);
        a *= k;
        b *= k;
    }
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

float Screen::pixelRatio() {
    return State().pixelRatio;
}

void Screen::SetPixelRatio(float ratio) {
    State().pixelRatio = ratio > 0.0f ? ratio : 1.0f;
}

ScreenInsets Screen::safeAreaInsets() {
    // Clamped on reading, so that a resize after the insets were set still leaves an area.
    ScreenInsets insets = State().insets;
    ClampPair(insets.left, insets.right, static_cast<float>(width()));
    ClampPair(insets.bottom, insets.top, static_cast<float>(height()));
    return insets;
}

void Screen::SetSafeAreaInsets(ScreenInsets insets) {
    State().insets = insets;
}

Screen::Area Screen::safeArea() {
    const ScreenInsets insets = safeAreaInsets();
    return {insets.left, insets.bottom, static_cast<float>(width()) - insets.left - insets.right,
            static_cast<float>(height()) - insets.bottom - insets.top};
}
