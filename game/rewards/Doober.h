#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/HandlerList.h"
#include "engine/data/SceneEvent.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"

class Canvas;
class RectTransform;

// One reward icon flying from a point of the world to a UI element. Sits on the root of the doober
// template, a UI element anchored at the centre of the canvas.
//
// Fire places the icon on the target's canvas over the world point (projected with the canvas's
// rendering camera) and flies it in `_animationDuration` seconds to where the target was at launch:
// it accelerates along the straight line (quadratic ease-in) while bulging to one side by
// `_horizontalOffsetCurve` times an amplitude drawn from `_horizontalOffsetRange` with a random
// sign. The icon lands on the target only when the curve ends at 0. The arrival (the callback, then
// `_onFlyingIconImpact`) comes in the routines step after the approach has ended. A doober destroyed
// in flight stops and reports nothing.
//
// A canvas without a rendering camera (an overlay) is in screen pixels already; world points are
// then projected with the main camera.
class Doober : public Component {
public:
    static void Describe(TypeBuilder<Doober>& type);

    // Serialized fields.
    glm::vec2 _horizontalOffsetRange{0.0f, 0.0f};  // (min, max) sideways amplitude, canvas units
    AnimationCurve _horizontalOffsetCurve;
    float _animationDuration = 0.5f;  // seconds
    SceneEvent<> _onFlyingIconImpact;
    Handle<Canvas> _canvas;
    Handle<RectTransform> _canvasRect;
    Handle<RectTransform> _rectTransform;

    // The flight in progress (shared by its two tweens).
    struct FlightState {
        Handle<RectTransform> flyingIcon;
        glm::vec2 sourcePosition{0.0f};
        glm::vec2 targetPosition{0.0f};
        glm::vec2 orthogonalDirection{0.0f};
        float horizontalOffsetValue = 0.0f;
        float horizontalOffset = 0.0f;
        float distanceToTarget = 1.0f;
    };

    // Places the doober and starts its flight; returns at once. `onComplete` may be empty.
    void Fire(RectTransform& target, glm::vec3 worldPositionSpawn, HandlerList<> onComplete = {});

    const FlightState& flight() const { return _flight; }

private:
    Routine AnimateFlyingIcon(Handle<RectTransform> flyingIcon, Handle<RectTransform> target,
                              HandlerList<> onComplete);
    // The canvas position (from its centre, canvas units) of a world point.
    glm::vec2 CanvasPositionOf(glm::vec3 world) const;
    void PlaceIcon();

    FlightState _flight;
    Tween _sideways;
    Tween _approach;
};
