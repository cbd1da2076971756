#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// The value a tween animates, whatever its type: up to four floats (a float, a vector, a colour,
// a quaternion stored x, y, z, w) or an int.
struct TweenValue {
    union {
        float f[4];
        std::int32_t i[4];
    };

    TweenValue() : f{0.0f, 0.0f, 0.0f, 0.0f} {}
    static TweenValue Of(float x, float y = 0.0f, float z = 0.0f, float w = 0.0f) {
        TweenValue v;
        v.f[0] = x;
        v.f[1] = y;
        v.f[2] = z;
        v.f[3] = w;
        return v;
    }
    static TweenValue OfInt(std::int32_t value) {
        TweenValue v;
        v.i[0] = value;
        return v;
    }
    static TweenValue Of(glm::vec2 v) { return Of(v.x, v.y); }
    static TweenValue Of(glm::vec3 v) { return Of(v.x, v.y, v.z); }
    static TweenValue Of(glm::vec4 v) { return Of(v.x, v.y, v.z, v.w); }
    static TweenValue Of(glm::quat q) { return Of(q.x, q.y, q.z, q.w); }

    glm::vec2 Vec2() const { return {f[0], f[1]}; }
    glm::vec3 Vec3() const { return {f[0], f[1], f[2]}; }
    glm::vec4 Vec4() const { return {f[0], f[1], f[2], f[3]}; }
    glm::quat Quat() const { return glm::quat(f[3], f[0], f[1], f[2]); }
};
