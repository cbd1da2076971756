#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"

namespace Tweens {

namespace {

Transform& AsTransform(Object* target) {
    return *static_cast<Transform*>(target);
}

Tween TransformTween(Transform& transform, TweenKind kind, TweenValue end, float duration, TweenGetter getter,
                     TweenSetter setter) {
    TweenSpec spec;
    spec.kind = kind;
    spec.to = end;
    spec.duration = duration;
    spec.getter = std::move(getter);
    spec.setter = std::move(setter);
    spec.target = &transform;
    return TweenManager::Current().Create(std::move(spec));
}

}  // namespace

Tween Move(Transform& transform, glm::vec3 end, float duration) {
    return TransformTween(
        transform, TweenKind::Vector, TweenValue::Of(end), duration,
        [](Object* t) { return TweenValue::Of(AsTransform(t).position()); },
        [](Object* t, const TweenValue& v) { AsTransform(t).SetPosition(v.Vec3()); });
}

Tween LocalMove(Transform& transform, glm::vec3 end, float duration) {
    return TransformTween(
        transform, TweenKind::Vector, TweenValue::Of(end), duration,
        [](Object* t) { return TweenValue::Of(AsTransform(t).localPosition()); },
        [](Object* t, const TweenValue& v) { AsTransform(t).SetLocalPosition(v.Vec3()); });
}

Tween MoveAxis(Transform& transform, int axis, float end, float duration) {
    return TransformTween(
        transform, TweenKind::Float, TweenValue::Of(end), duration,
        [axis](Object* t) { return TweenValue::Of(AsTransform(t).position()[axis]); },
        [axis](Object* t, const TweenValue& v) {
            glm::vec3 position = AsTransform(t).position();
            position[axis] = v.f[0];
            AsTransform(t).SetPosition(position);
        });
}

Tween LocalMoveAxis(Transform& transform, int axis, float end, float duration) {
    return TransformTween(
        transform, TweenKind::Float, TweenValue::Of(end), duration,
        [axis](Object* t) { return TweenValue::Of(AsTransform(t).localPosition()[axis]); },
        [axis](Object* t, const TweenValue& v) {
            glm::vec3 position = AsTransform(t).localPosition();
            position[axis] = v.f[0];
            AsTransform(t).SetLocalPosition(position);
        });
}

Tween Rotate(Transform& transform, glm::quat end, float duration) {
    return TransformTween(
        transform, TweenKind::Quaternion, TweenValue::Of(end), duration,
        [](Object* t) { return TweenValue::Of(AsTransform(t).rotation()); },
        [](Object* t, const TweenValue& v) { AsTransform(t).SetRotation(v.Quat()); });
}

Tween LocalRotate(Transform& transform, glm::quat end, float duration) {
    return TransformTween(
        transform, TweenKind::Quaternion, TweenValue::Of(end), duration,
        [](Object* t) { return TweenValue::Of(AsTransform(t).localRotation()); },
        [](Object* t, const TweenValue& v) { AsTransform(t).SetLocalRotation(v.Quat()); });
}

Tween Scale(Transform& transform, glm::vec3 end, float duration) {
    return TransformTween(
        transform, TweenKind::Vector, TweenValue::Of(end), duration,
        [](Object* t) { return TweenValue::Of(AsTransform(t).localScale()); },
        [](Object* t, const TweenValue& v) { AsTransform(t).SetLocalScale(v.Vec3()); });
}

Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    TweenSpec spec;
    spec.kind = TweenKind::Punch;
    spec.to = TweenValue::Of(punch);
    spec.duration = duration;
    spec.vibrato = vibrato;
    spec.elasticity = elasticity;
    spec.getter = [](Object* t) {
        return TweenValue::Of(AsTransform(t).localScale());
    };
    spec.setter = [](Object* t, const TweenValue& v) {
        AsTransform(t).SetLocalScale(v.Vec3());
    };
    spec.target = &transform;
    return TweenManager::Current().Create(std::move(spec));
}

Sequence MakeSequence() {
    return TweenManager::Current().CreateSequence();
}

}  // namespace Tweens
