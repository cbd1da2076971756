/*
 * Fire moves the icon onto the target's canvas and starts a routine, which works out both end
 * points in canvas units and runs two tweens over one shared FlightState. One tween only stores
 * the sideways amount; the other stores the remaining distance and calls PlaceIcon, which combines
 * both into a position. The routine waits for the second tween and then reports the arrival.
 */
#include "game/rewards/Doober.h"

#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/routines/Waits.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// The camera that draws the canvas, or null for an overlay.
Camera* RenderingCameraOf(const Canvas& canvas) {
    // The render mode and camera are read from the root canvas, since the one found may be nested.
    // The cast is there because rootCanvas is called on a non-const canvas.
    Canvas& root = const_cast<Canvas&>(canvas).rootCanvas();
    return root.IsScreenOverlay() ? nullptr : root.worldCamera();
}

}  // namespace

void Doober::Describe(TypeBuilder<Doober>& type) {
    type.PACTUM_FIELD(_horizontalOffsetRange)
        .PACTUM_FIELD(_horizontalOffsetCurve)
        .PACTUM_FIELD(_animationDuration)
        .PACTUM_FIELD(_onFlyingIconImpact);
}

void Doober::Fire(RectTransform& target, glm::vec3 worldPositionSpawn, HandlerList<> onComplete) {
    Canvas* canvas = target.gameObject().GetComponentInParent<Canvas>();
    // Nothing flies in this case and onComplete is not called, so a caller must not count on an
    // arrival.
    if (canvas == nullptr) {
        Log::Warning("Doober: the target " + target.gameObject().Name() + " is not under a canvas", this);
        return;
    }
    _canvas = *canvas;
    _canvasRect = canvas->rectTransform();
    _rectTransform = RectTransform::Ensure(gameObject());
    // Brings the layout up to date first, because the conversions below use the canvas rectangle's
    // size.
    Canvas::ForceUpdateCanvases();

    RectTransform& icon = *_rectTransform;
    // The parent is set before the position, as an anchored position is relative to the parent.
    // Depth, rotation and scale are then reset so the icon lies flat in the canvas at its normal
    // size.
    icon.SetParent(_canvasRect.Get(), true);
    icon.SetAnchoredPosition(CanvasPositionOf(worldPositionSpawn));
    glm::vec3 local = icon.localPosition();
    icon.SetLocalPosition({local.x, local.y, 0.0f});
    icon.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    icon.SetLocalScale(glm::vec3(1.0f));

    StartRoutine(*this, AnimateFlyingIcon(_rectTransform, target, std::move(onComplete)));
}

glm::vec2 Doober::CanvasPositionOf(glm::vec3 world) const {
    const Camera* camera = RenderingCameraOf(*_canvas);
    if (camera == nullptr) {
        camera = Camera::main();
    }
    // Without any camera the icon starts at the centre of the canvas.
    glm::vec2 viewport{0.5f};
    if (camera != nullptr) {
        viewport = glm::vec2(camera->WorldToViewportPoint(world));
    }
    const glm::vec2 size = _canvasRect->rect().size();
    // Viewport coordinates run from 0 to 1 from a corner, while the result is measured from the
    // centre. On a 1080 x 1920 canvas, (0.75, 0.5) becomes (810 - 540, 960 - 960) = (270, 0).
    return viewport * size - size * 0.5f;
}

Routine Doober::AnimateFlyingIcon(Handle<RectTransform> flyingIcon, Handle<RectTransform> target,
                                  HandlerList<> onComplete) {
    _flight = FlightState{};
    _flight.flyingIcon = flyingIcon;
    _flight.sourcePosition = flyingIcon->anchoredPosition();

    // The target point is taken once: a target that moves later is not followed. On an overlay
    // canvas the target's world position is already in pixels.
    const glm::vec3 targetWorld = target->position();
    if (RenderingCameraOf(*_canvas) != nullptr) {
        _flight.targetPosition = CanvasPositionOf(targetWorld);
    } else {
        const glm::vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        const glm::vec2 size = _canvasRect->rect().size();
        // Pixels become a fraction of the screen, then canvas units, because the canvas may be
        // scaled. Pixel x = 810 on a 1080 wide screen with a 540 wide canvas gives 0.75 * 540 -
        // 270 = 135.
        _flight.targetPosition = glm::vec2(targetWorld) / screen * size - size * 0.5f;
    }

    const glm::vec2 line = _flight.targetPosition - _flight.sourcePosition;
    const float length = glm::length(line);
    // When the icon starts exactly on its target, dividing by the length would give NaN positions;
    // a zero direction also removes the sideways bulge.
    const glm::vec2 direction = length > 0.0f ? line / length : glm::vec2(0.0f);
    // A quarter turn clockwise: flying straight up, (0, 1), gives (1, 0), so a positive offset
    // bulges to the right of travel.
    _flight.orthogonalDirection = {direction.y, -direction.x};
    const float amplitude = Random::RangeFloat(_horizontalOffsetRange.x, _horizontalOffsetRange.y);
    _flight.horizontalOffsetValue = amplitude * (Random::value() >= 0.5f ? 1.0f : -1.0f);
    _flight.horizontalOffset = 0.0f;
    _flight.distanceToTarget = 1.0f;

    // Running from 0 to 1 with the curve as its ease makes horizontalOffset equal the curve's
    // value, which may return to 0 at the end.
    _sideways = Tweens::To<float>([this] { return _flight.horizontalOffset; },
                                  [this](float value) { _flight.horizontalOffset = value; }, 1.0f,
                                  _animationDuration);
    _sideways.SetEase(_horizontalOffsetCurve).SetTarget(*this);
    _approach = Tweens::To<float>([this] { return _flight.distanceToTarget; },
                                  [this](float value) {
                                      _flight.distanceToTarget = value;
                                      PlaceIcon();
                                  },
                                  0.0f, _animationDuration);
    _approach.SetEase(Ease::InQuad).SetTarget(*this);

    co_await _approach;

    onComplete.Invoke();
    _onFlyingIconImpact.Invoke();
}

void Doober::PlaceIcon() {
    RectTransform* icon = _flight.flyingIcon.Get();
    if (icon == nullptr) {
        return;
    }
    // Halfway through the time the quadratic ease leaves a distance of 0.75, so 0.25 is travelled.
    // From (0, 0) to (0, 400) with an amplitude of 50 and a curve value of 1, the icon is then at
    // (50, 100).
    const float travelled = Clamp01(1.0f - _flight.distanceToTarget);
    icon->SetAnchoredPosition(
        _flight.sourcePosition + (_flight.targetPosition - _flight.sourcePosition) * travelled +
        (_flight.horizontalOffsetValue * _flight.horizontalOffset) * _flight.orthogonalDirection);
}
