#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tweens {

namespace {

Transform& AsTransform(Object* target) {
    return *static_cast<Transform*>(target);
}

// A tween of a property of `target`, read and written through plain functions of the target.
Tween TargetTween(Object& target, TweenKind kind, TweenValue end, float duration, TweenGetter getter,
                  TweenSetter setter) {
    TweenSetup setup;
    setup.kind = kind;
    setup.to = end;
    setup.duration = duration;
    setup.getter = std::move(getter);
    setup.setter = std::move(setter);
    setup.target = &target;
    return TweenManager::Current().Create(std::move(setup));
}

}  // namespace

Tween Move(Transform& transform, glm::vec3 end, float duration) {
    return TargetTween(
        transform, TweenKind::Vector, TweenValue::Of(end), duration,
        [](Object* t) { return TweenValue::Of(AsTransform(t).position()); },
        [](Object* t, const TweenValue& v) { AsTransform(t).SetPosition(v.Vec3()); });
}

Tween LocalMove(Transform& transform, glm::vec3 end, float duration) {
    return TargetTween(
        transform, TweenKind::Vector, TweenValue::Of(end), duration,
        [](Object* t) { return TweenValue::Of(AsTransform(t).localPosition()); },
        [](Object* t, const TweenValue& v) { AsTransform(t).SetLocalPosition(v.Vec3()); });
}

Tween MoveAxis(Transform& transform, int axis, float end, float duration) {
    return TargetTween(
        transform, TweenKind::Float, TweenValue::Of(end), duration,
        [axis](Object* t) { return TweenValue::Of(AsTransform(t).position()[axis]); },
        [axis](Object* t, const TweenValue& v) {
            glm::vec3 position = AsTransform(t).position();
            position[axis] = v.f[0];
            AsTransform(t).SetPosition(position);
        });
}

Tween LocalMoveAxis(Transform& transform, int axis, float end, float duration) {
    return TargetTween(
        transform, TweenKind::Float, TweenValue::Of(end), duration,
        [axis](Object* t) { return TweenValue::Of(AsTransform(t).localPosition()[axis]); },
        [axis](Object* t, const TweenValue& v) {
            glm::vec3 position = AsTransform(t).localPosition();
            position[axis] = v.f[0];
            AsTransform(t).SetLocalPosition(position);
        });
}

Tween Rotate(Transform& transform, glm::quat end, float duration) {
    return TargetTween(
        transform, TweenKind::Quaternion, TweenValue::Of(end), duration,
        [](Object* t) { return TweenValue::Of(AsTransform(t).rotation()); },
        [](Object* t, const TweenValue& v) { AsTransform(t).SetRotation(v.Quat()); });
}

Tween LocalRotate(Transform& transform, glm::quat end, float duration) {
    return TargetTween(
        transform, TweenKind::Quaternion, TweenValue::Of(end), duration,
        [](Object* t) { return TweenValue::Of(AsTransform(t).localRotation()); },
        [](Object* t, const TweenValue& v) { AsTransform(t).SetLocalRotation(v.Quat()); });
}

Tween Scale(Transform& transform, glm::vec3 end, float duration) {
    return TargetTween(
        transform, TweenKind::Vector, TweenValue::Of(end), duration,
        [](Object* t) { return TweenValue::Of(AsTransform(t).localScale()); },
        [](Object* t, const TweenValue& v) { AsTransform(t).SetLocalScale(v.Vec3()); });
}

Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    TweenSetup setup = PunchSetup(punch, duration, vibrato, elasticity);
    setup.getter = [](Object* t) {
        return TweenValue::Of(AsTransform(t).localScale());
    };
    setup.setter = [](Object* t, const TweenValue& v) {
        AsTransform(t).SetLocalScale(v.Vec3());
    };
    setup.target = &transform;
    return TweenManager::Current().Create(std::move(setup));
}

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

Sequence MakeSequence() {
    return TweenManager::Current().CreateSequence();
}

}  // namespace Tweens
