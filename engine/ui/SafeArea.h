#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

// Keeps its rectangle on the screen's safe area (Screen::safeArea): out of a notch, a camera
// cut-out, a home indicator and rounded corners. It belongs on the counters, meters, buttons and
// panels that hang on a root canvas (which spans the whole screen); backdrops that should run to
// the screen's edges go without it.
//
// The anchors the rectangle was authored with are read as fractions of the safe area instead of
// the screen: a counter anchored to the upper right corner sits at the safe area's upper right
// corner, a rectangle stretched over the screen stretches over the safe area, and offsets and
// sizes stay as they were. The authored anchors are taken when the component wakes; it is applied
// when enabled and late in every frame, so a rotation or a change of insets follows at once. Code
// that changes the anchors later should change authoredAnchorMin/Max instead.
class SafeArea : public Component {
public:
    static void Describe(TypeBuilder<SafeArea>& type);
    SafeArea() = default;
    SafeArea(const SafeArea&) = default;

    glm::vec2 authoredAnchorMin() const { return _authoredMin; }
    glm::vec2 authoredAnchorMax() const { return _authoredMax; }
    void SetAuthoredAnchors(glm::vec2 min, glm::vec2 max);

    void ApplyNow();

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    glm::vec2 _authoredMin{0.0f};
    glm::vec2 _authoredMax{1.0f};
};
