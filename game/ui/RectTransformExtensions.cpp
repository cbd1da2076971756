/*
 * Changes a rectangle's pivot and makes up for the jump by moving its local position.
 */
#include "game/ui/RectTransformExtensions.h"

#include <glm/vec3.hpp>

#include "engine/ui/RectTransform.h"

namespace RectTransformExtensions {

void SetPivot(RectTransform* rectTransform, glm::vec2 pivot) {
    if (rectTransform == nullptr) {
        return;
    }
    const glm::vec2 size = rectTransform->rect().size();
    const glm::vec2 oldPivot = rectTransform->pivot();
    rectTransform->SetPivot(pivot);
    // For a width of 100 and a pivot x going from 0 to 1, the shift is -100, and subtracting it
    // moves the position right by 100.
    const glm::vec2 shift = (oldPivot - pivot) * size;
    rectTransform->SetLocalPosition(rectTransform->localPosition() - glm::vec3(shift, 0.0f));
}

}  // namespace RectTransformExtensions
