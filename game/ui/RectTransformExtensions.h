#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Fwd.h"

class RectTransform;

namespace RectTransformExtensions {

// Moves the pivot of a rectangle without moving the rectangle on screen: the local position shifts
// by the pivot's change times the size. A null rectangle is ignored.
void SetPivot(RectTransform* rectTransform, glm::vec2 pivot);

}  // namespace RectTransformExtensions
