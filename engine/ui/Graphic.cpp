/*
 * Gives a graphic its rectangle, its canvas and its pointer test, looking the rectangle and canvas
 * up on each call instead of caching them.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Ensure(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const {
    const auto* rect = RectTransform::Of(&transform());
    glm::vec2 local;
    if (rect == nullptr || !RectTransform::ScreenPointToLocalPoint(*rect, screenPoint, eventCamera, local)) {
        return false;
    }
    // The comparison runs in the rectangle's local space with the edges included: x = -50 and
    // width = 100 accept -50 through 50.
    const RectTransform::Rect area = rect->rect();
    return local.x >= area.x && local.x <= area.x + area.width && local.y >= area.y &&
           local.y <= area.y + area.height;
}

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.PACTUM_FIELD(_color).PACTUM_FIELD(_raycastTarget);
}
