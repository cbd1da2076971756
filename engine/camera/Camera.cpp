/*
 * Converts points and rays between world, viewport and screen space, and enters or leaves the
 * camera system as the component is enabled or disabled. World conversions go through HalfExtent,
 * which combines the lens with the aspect of the drawn pixel area, while screen conversions add
 * the offset and size of the rect within the target. The z value passes through each step
 * unchanged as distance along the forward axis, which is what lets a projected point be turned
 * back into a world point.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

Camera* Camera::main() {
    Engine* engine = Engine::Current();
    // Null both when no engine is current and when no enabled camera carries the main tag, so
    // callers must test the result.
    return engine != nullptr ? engine->Module<CameraSystem>().MainCamera() : nullptr;
}

void Camera::OnEnable() {
    gameObject().scene().engine().Module<CameraSystem>().AddCamera(*this);
}

void Camera::OnDisable() {
    gameObject().scene().engine().Module<CameraSystem>().RemoveCamera(*this);
}

float Camera::pixelWidth() const {
    const float target = _targetTexture != nullptr ? static_cast<float>(_targetTexture->width())
                                                   : static_cast<float>(Screen::width());
    // The rect's z is its width as a fraction of the target: 0.5 on a 1920 pixel target gives 960.
    return target * _rect.z;
}

float Camera::pixelHeight() const {
    const float target = _targetTexture != nullptr ? static_cast<float>(_targetTexture->height())
                                                   : static_cast<float>(Screen::height());
    return target * _rect.w;
}

float Camera::aspect() const {
    const float height = pixelHeight();
    // A target or rect with no height would divide by zero, so the aspect falls back to square.
    return height > 0.0f ? pixelWidth() / height : 1.0f;
}

glm::vec2 Camera::HalfExtent() const {
    // Measured at distance 1 so that perspective callers can scale it by depth; an orthographic
    // camera ignores the distance. A 60 degree field of view gives a half height of tan(30°),
    // about 0.577.
    const float halfHeight = VisibleHeightAt(1.0f) * 0.5f;
    return {halfHeight * aspect(), halfHeight};
}

float Camera::VisibleHeightAt(float distance) const {
    return _orthographic ? 2.0f * _orthographicSize
                         : 2.0f * distance * std::tan(glm::radians(_fieldOfView) * 0.5f);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    // Only position and rotation are undone, so scale on the object or its parents does not
    // distort the projection.
    const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const glm::vec2 half = HalfExtent();
    glm::vec2 ndc;
    if (_orthographic) {
        ndc = glm::vec2(local.x, local.y) / half;
    } else {
        // A point in the camera's own plane has no projection; it goes to infinity on its side.
        const float depth = local.z != 0.0f ? local.z : 1e-20f;
        // The visible area widens in proportion to depth. With half extents of 1, a local point
        // (2, 0, 4) gives ndc x = 2 / (1 * 4) = 0.5, so viewport x = 0.75. Behind the camera the
        // negative depth mirrors x and y, so test the sign of z before using the point.
        ndc = glm::vec2(local.x, local.y) / (half * depth);
    }
    // Maps -1..1 to 0..1 and returns the real local z, not the tiny substitute used for the
    // division.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    const glm::vec2 ndc = glm::vec2(viewport.x, viewport.y) * 2.0f - 1.0f;
    const glm::vec2 half = HalfExtent();
    glm::vec3 local;
    if (_orthographic) {
        local = glm::vec3(ndc * half, viewport.z);
    } else {
        // Undoes the perspective division: viewport x 0.75 at z 4 is ndc 0.5, which returns to
        // local x 2 when the half width is 1. At z = 0 every viewport point collapses onto the
        // camera's position.
        local = glm::vec3(ndc * half * viewport.z, viewport.z);
    }
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
    // Dividing the drawn area by the rect's fraction recovers the full target size, so the rect
    // needs a non-zero width and height. With x and width both 0.5 on a 1920 pixel target,
    // viewport x 0.5 lands at (0.5 + 0.25) * 1920 = 1440.
    const float targetWidth = pixelWidth() / _rect.z;
    const float targetHeight = pixelHeight() / _rect.w;
    return {(_rect.x + viewport.x * _rect.z) * targetWidth, (_rect.y + viewport.y * _rect.w) * targetHeight,
            viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    const float targetWidth = pixelWidth() / _rect.z;
    const float targetHeight = pixelHeight() / _rect.w;
    // The same steps reversed: 1440 / 1920 = 0.75, less the offset 0.5 is 0.25, and over the width
    // 0.5 that is viewport x 0.5.
    return {(screen.x / targetWidth - _rect.x) / _rect.z, (screen.y / targetHeight - _rect.y) / _rect.w,
            screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(glm::vec3 viewport) const {
    const glm::vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, _nearClipPlane});
    // Orthographic rays are parallel and differ only in origin. Perspective rays fan out from the
    // camera's position, so their direction is taken from there to the near-plane point, which
    // needs a near distance other than zero.
    if (_orthographic) {
        return Ray(onNear, transform().forward());
    }
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

namespace {

// This pair lets the described property use the LayerMask type while the camera itself stores the
// plain 32-bit value.
LayerMask CullingMaskOf(const Camera& camera) {
    return LayerMask{camera.cullingMask()};
}

void SetCullingMaskFrom(Camera& camera, LayerMask mask) {
    camera.SetCullingMask(mask.value);
}

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.PACTUM_FIELD(_fieldOfView)
        .PACTUM_FIELD(_orthographic)
        .PACTUM_FIELD(_orthographicSize)
        .PACTUM_FIELD(_nearClipPlane)
        .PACTUM_FIELD(_farClipPlane)
        .PACTUM_FIELD(_rect)
        .PACTUM_FIELD(_depth)
        .PACTUM_FIELD(_clearFlags)
        .PACTUM_FIELD(_backgroundColor)
        .PACTUM_FIELD(_targetTexture)
        .Property<&CullingMaskOf, &SetCullingMaskFrom>("_cullingMask");
}
