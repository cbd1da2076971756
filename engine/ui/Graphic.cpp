#include "engine/ui/Graphic.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void Graphic::Awake() {
    if (dynamic_cast<RectTransform*>(&transform()) == nullptr) {
        gameObject().AddComponent<RectTransform>();
    }
}

RectTransform& Graphic::rectTransform() const {
    return static_cast<RectTransform&>(transform());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const {
    const auto* rect = dynamic_cast<const RectTransform*>(&transform());
    if (rect == nullptr) {
        return false;
    }
    const auto corners = rect->GetWorldCorners();
    glm::vec2 screen[4];
    for (int i = 0; i < 4; ++i) {
        if (eventCamera == nullptr) {
            screen[i] = glm::vec2(corners[i]);
        } else {
            const glm::vec3 projected = eventCamera->WorldToScreenPoint(corners[i]);
            if (projected.z <= 0.0f) {
                return false;  // behind the camera
            }
            screen[i] = glm::vec2(projected);
        }
    }
    // Inside the convex quad when on the same side of all four edges (either winding).
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float side = Cross(screen[(i + 1) % 4] - screen[i], screenPoint - screen[i]);
        anyPositive = anyPositive || side > 0.0f;
        anyNegative = anyNegative || side < 0.0f;
    }
    return !(anyPositive && anyNegative) && (anyPositive || anyNegative);
}
