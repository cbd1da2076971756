#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

void SafeArea::Awake() {
    const RectTransform& rect = RectTransform::Ensure(gameObject());
    _authoredMin = rect.anchorMin();
    _authoredMax = rect.anchorMax();
}

void SafeArea::OnEnable() {
    ApplyNow();
}

void SafeArea::LateUpdate() {
    ApplyNow();
}

void SafeArea::SetAuthoredAnchors(glm::vec2 min, glm::vec2 max) {
    _authoredMin = min;
    _authoredMax = max;
    ApplyNow();
}

void SafeArea::ApplyNow() {
    RectTransform& rect = RectTransform::Ensure(gameObject());
    const glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Screen::Area area = Screen::safeArea();
    const glm::vec2 origin = glm::vec2(area.x, area.y) / screen;
    const glm::vec2 span = glm::vec2(area.width, area.height) / screen;
    // Setting anchors keeps the anchored position, so offsets from the anchors stay as authored.
    rect.SetAnchorMin(origin + _authoredMin * span);
    rect.SetAnchorMax(origin + _authoredMax * span);
}

// No fields: the authored anchors are the rectangle's own.
void SafeArea::Describe(TypeBuilder<SafeArea>&) {}
