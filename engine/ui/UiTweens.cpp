/*
 * Builds tweens from a target, an end value and two captureless lambdas: one reads the property's
 * current value, the other writes a tweened value back.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tweens {

Tween FillAmount(Image& image, float end, float duration) {
    return TargetTween(
        image, TweenKind::Float, TweenValue::Of(end), duration,
        [](Object* t) { return TweenValue::Of(static_cast<Image*>(t)->fillAmount()); },
        [](Object* t, const TweenValue& v) { static_cast<Image*>(t)->SetFillAmount(v.f[0]); });
}

Tween SizeDelta(RectTransform& rect, glm::vec2 end, float duration) {
    return TargetTween(
        rect, TweenKind::Vector, TweenValue::Of(end), duration,
        [](Object* t) { return TweenValue::Of(static_cast<RectTransform*>(t)->sizeDelta()); },
        [](Object* t, const TweenValue& v) { static_cast<RectTransform*>(t)->SetSizeDelta(v.Vec2()); });
}

}  // namespace Tweens
