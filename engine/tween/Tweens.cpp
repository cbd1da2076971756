/*
 * Builds tweens of a Transform's position, rotation and scale from a getter, a setter and an end
 * value packed into a TweenValue. Most go through TargetTween, which fills a TweenSetup and hands
 * it to the current TweenManager; PunchScale starts from PunchSetup and creates its tween itself.
 * The callbacks don't capture the transform: they get the target as an Object* and cast it back,
 * so the target in the setup has to be the object they were written for.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"

namespace Tweens {

namespace {

// The cast is unchecked. It holds because each function below stores a Transform as the target of
// the callbacks that use it.
Transform& AsTransform(Object* target) {
    return *static_cast<Transform*>(target);
}

}  // namespace

// The kind has to match what the getter packs and the setter reads, as nothing here compares them.
// No `from` is set, since the getter supplies the start.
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

// The axis indexes a glm::vec3 unchecked, so it must be 0, 1 or 2.
Tween MoveAxis(Transform& transform, int axis, float end, float duration) {
    return TargetTween(
        transform, TweenKind::Float, TweenValue::Of(end), duration,
        [axis](Object* t) { return TweenValue::Of(AsTransform(t).position()[axis]); },
        [axis](Object* t, const TweenValue& v) {
            // The position is read again at each write, so changes made meanwhile to the other two
            // axes survive. With axis 1 and a value of 5, (1, 2, 3) becomes (1, 5, 3).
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

// Here `to` holds the offset of the punch, not a scale to end at; the getter supplies the scale it
// is measured from.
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

Sequence MakeSequence() {
    return TweenManager::Current().CreateSequence();
}

}  // namespace Tweens
