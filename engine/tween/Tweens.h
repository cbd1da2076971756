#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

class Transform;

// How each animatable type travels in a TweenValue.
template <class T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
    static constexpr TweenKind kKind = TweenKind::Float;
    static TweenValue Pack(float v) { return TweenValue::Of(v); }
    static float Unpack(const TweenValue& v) { return v.f[0]; }
};
template <>
struct TweenTraits<int> {
    static constexpr TweenKind kKind = TweenKind::Int;
    static TweenValue Pack(int v) { return TweenValue::OfInt(v); }
    static int Unpack(const TweenValue& v) { return v.i[0]; }
};
template <>
struct TweenTraits<glm::vec2> {
    static constexpr TweenKind kKind = TweenKind::Vector;
    static TweenValue Pack(glm::vec2 v) { return TweenValue::Of(v); }
    static glm::vec2 Unpack(const TweenValue& v) { return v.Vec2(); }
};
template <>
struct TweenTraits<glm::vec3> {
    static constexpr TweenKind kKind = TweenKind::Vector;
    static TweenValue Pack(glm::vec3 v) { return TweenValue::Of(v); }
    static glm::vec3 Unpack(const TweenValue& v) { return v.Vec3(); }
};
template <>
struct TweenTraits<glm::vec4> {
    static constexpr TweenKind kKind = TweenKind::Vector;
    static TweenValue Pack(glm::vec4 v) { return TweenValue::Of(v); }
    static glm::vec4 Unpack(const TweenValue& v) { return v.Vec4(); }
};
template <>
struct TweenTraits<glm::quat> {
    static constexpr TweenKind kKind = TweenKind::Quaternion;
    static TweenValue Pack(glm::quat v) { return TweenValue::Of(v); }
    static glm::quat Unpack(const TweenValue& v) { return v.Quat(); }
};
// Colours: any plain type with float members r, g, b and a.
template <class T>
    requires requires(T c) {
                 { c.r } -> std::convertible_to<float>;
                 { c.a } -> std::convertible_to<float>;
             }
struct TweenTraits<T> {
    static constexpr TweenKind kKind = TweenKind::Vector;
    static TweenValue Pack(const T& c) { return TweenValue::Of(c.r, c.g, c.b, c.a); }
    static T Unpack(const TweenValue& v) { return T{v.f[0], v.f[1], v.f[2], v.f[3]}; }
};

// Starting tweens on the current engine. Each returns the started tween; it plays from the next
// Tweens step of the frame with the default ease (quadratic ease-out) unless told otherwise.
namespace Tweens {

// A tween of any value through a getter and a setter: from the getter's value when the tween
// starts to `end`. Getter and setter are small callables (see InlineFunction); a setter that
// touches a component should name it with SetTarget, so the tween stops when it is destroyed.
template <class T, class Getter, class Setter>
Tween To(Getter&& getter, Setter&& setter, T end, float duration) {
    using Traits = TweenTraits<T>;
    TweenSetup setup;
    setup.kind = Traits::kKind;
    setup.to = Traits::Pack(end);
    setup.duration = duration;
    setup.getter = [get = std::forward<Getter>(getter)](Object*) {
        return Traits::Pack(get());
    };
    setup.setter = [set = std::forward<Setter>(setter)](Object*, const TweenValue& v) {
        set(Traits::Unpack(v));
    };
    return TweenManager::Current().Create(std::move(setup));
}

// A tween from `from` to `end` that only writes through the setter.
template <class T, class Setter>
Tween FromTo(T from, T end, float duration, Setter&& setter) {
    using Traits = TweenTraits<T>;
    TweenSetup setup;
    setup.kind = Traits::kKind;
    setup.from = Traits::Pack(from);
    setup.to = Traits::Pack(end);
    setup.duration = duration;
    setup.setter = [set = std::forward<Setter>(setter)](Object*, const TweenValue& v) {
        set(Traits::Unpack(v));
    };
    return TweenManager::Current().Create(std::move(setup));
}

// What a punch tween needs besides its getter and setter (see PunchOffset).
inline TweenSetup PunchSetup(glm::vec3 punch, float duration, int vibrato, float elasticity) {
    TweenSetup setup;
    setup.kind = TweenKind::Punch;
    setup.to = TweenValue::Of(punch);
    setup.duration = duration;
    setup.vibrato = vibrato;
    setup.elasticity = elasticity;
    return setup;
}

// A punch of a vector value away from its value at the start and back (see PunchOffset).
template <class Getter, class Setter>
Tween Punch(Getter&& getter, Setter&& setter, glm::vec3 punch, float duration, int vibrato = 10,
            float elasticity = 1.0f) {
    TweenSetup setup = PunchSetup(punch, duration, vibrato, elasticity);
    setup.getter = [get = std::forward<Getter>(getter)](Object*) {
        return TweenValue::Of(get());
    };
    setup.setter = [set = std::forward<Setter>(setter)](Object*, const TweenValue& v) {
        set(v.Vec3());
    };
    return TweenManager::Current().Create(std::move(setup));
}

// Transform tweens; each targets the transform and stops when it is destroyed.
Tween Move(Transform& transform, glm::vec3 end, float duration);
Tween LocalMove(Transform& transform, glm::vec3 end, float duration);
// One axis (0 x, 1 y, 2 z) of the world or local position; the other axes are left as they are.
Tween MoveAxis(Transform& transform, int axis, float end, float duration);
Tween LocalMoveAxis(Transform& transform, int axis, float end, float duration);
inline Tween MoveX(Transform& t, float end, float duration) {
    return MoveAxis(t, 0, end, duration);
}
inline Tween MoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, 1, end, duration);
}
inline Tween MoveZ(Transform& t, float end, float duration) {
    return MoveAxis(t, 2, end, duration);
}
inline Tween LocalMoveX(Transform& t, float end, float duration) {
    return LocalMoveAxis(t, 0, end, duration);
}
inline Tween LocalMoveY(Transform& t, float end, float duration) {
    return LocalMoveAxis(t, 1, end, duration);
}
inline Tween LocalMoveZ(Transform& t, float end, float duration) {
    return LocalMoveAxis(t, 2, end, duration);
}
// World or local rotation, along the shorter arc.
Tween Rotate(Transform& transform, glm::quat end, float duration);
Tween LocalRotate(Transform& transform, glm::quat end, float duration);
// Local scale.
Tween Scale(Transform& transform, glm::vec3 end, float duration);
inline Tween Scale(Transform& transform, float end, float duration) {
    return Scale(transform, glm::vec3(end), duration);
}
// Punches the local scale by `punch` away from the scale it has when the punch starts.
Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);

// A tween of a property of `target`, read and written through plain functions of the target; it
// stops when the target is destroyed. The tweens of other modules' components are made with it
// (the UI's are in engine/ui/UiTweens.h).
Tween TargetTween(Object& target, TweenKind kind, TweenValue end, float duration, TweenGetter getter,
                  TweenSetter setter);

// An empty sequence to fill with Append, Join, AppendCallback and AppendInterval.
Sequence MakeSequence();

}  // namespace Tweens
