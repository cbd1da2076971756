#pragma once

#include <glm/vec2.hpp>

#include "engine/tween/Tweens.h"

class Image;
class RectTransform;

// UI tweens; each targets its component and stops when it is destroyed. They belong to the UI
// module, so the tween library stays below it.
namespace Tweens {

// The fill amount of an image (which keeps it within 0 to 1).
Tween FillAmount(Image& image, float end, float duration);
// The size of a rectangle relative to its anchors.
Tween SizeDelta(RectTransform& rect, glm::vec2 end, float duration);

}  // namespace Tweens
