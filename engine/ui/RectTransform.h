#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Fwd.h"
#include "engine/core/Transform.h"

class Camera;
class GameObject;

// A rectangle in its parent's rectangle, placed by anchors (the part of the parent it hangs on,
// normalised 0..1 from the parent's lower left), a pivot (normalised point of its own that sits at
// the anchored position and that it scales and rotates about), an anchored position (offset of the
// pivot from the anchor reference point, in the parent's units) and a size delta (its size minus
// the anchors' span of the parent).
//
//   size = parent size * (anchorMax - anchorMin) + sizeDelta
//   local position xy = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//                       + anchoredPosition
//
// The local position (a Transform's) is what is stored; the anchored position is a view of it.
// Changing this rectangle's size, anchors or pivot keeps the anchored positions of its child
// rectangles, so children hang on as the parent changes. A parent that is not a RectTransform
// counts as an empty rectangle at its origin.
//
// AddComponent<RectTransform>() replaces the object's Transform and keeps its local pose.
//
// The rectangle is computed from the chain of parents when asked for and kept until anything that
// can change a rectangle happens (ChangeStamp), so the many reads of a frame in which nothing
// changes (ray casts, drawing, layout checks) cost a compare. Setting a value a rectangle already
// has changes nothing and notes nothing.
class RectTransform : public Transform {
public:
    static void Describe(TypeBuilder<RectTransform>& type);
    // A rectangle in the local space of its transform: min corner (x, y) and size.
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        glm::vec2 min() const { return {x, y}; }
        glm::vec2 max() const { return {x + width, y + height}; }
        glm::vec2 size() const { return {width, height}; }
        glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    };
    enum class Axis { Horizontal, Vertical };

    RectTransform() { _isRectTransform = true; }
    RectTransform(const RectTransform&) = default;

    // `transform` as a RectTransform, or null when it is a plain Transform (or null).
    static RectTransform* Of(Transform* transform) {
        return transform != nullptr && transform->IsRectTransform() ? static_cast<RectTransform*>(transform)
                                                                    : nullptr;
    }
    static const RectTransform* Of(const Transform* transform) {
        return transform != nullptr && transform->IsRectTransform()
                   ? static_cast<const RectTransform*>(transform)
                   : nullptr;
    }

    glm::vec2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(glm::vec2 anchor);
    glm::vec2 pivot() const { return _pivot; }
    // Anchors, pivot and size delta keep the anchored position: the pivot stays put and the
    // rectangle moves around it.
    void SetPivot(glm::vec2 pivot);
    glm::vec2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 sizeDelta);
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Rect rect() const {
        if (_cachedRect.stamp != ChangeStamp::Now()) {
            _cachedRect.rect = RectIn(ParentRect());
            _cachedRect.stamp = ChangeStamp::Now();
        }
        return _cachedRect.rect;
    }
    // The corners of the rectangle in world space: lower left, upper left, upper right, lower right.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // The object's RectTransform, replacing its Transform first when it has none.
    static RectTransform& Ensure(GameObject& object);

    // The parent's rectangle (empty when the parent is not a RectTransform).
    Rect ParentRect() const;

    // The point of `rect`'s plane under a screen point (pixels), in `rect`'s local space, seen
    // through `camera` (null: world coordinates are screen pixels, as on an overlay canvas).
    // False when the plane is seen edge-on or lies behind the camera.
    static bool ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                        const Camera* camera, glm::vec2& local);

protected:
    void Awake() override;

private:
    Rect RectIn(const Rect& parentRect) const;
    glm::vec2 AnchorReference(const Rect& parentRect) const;
    // Runs `change` and then moves the child rectangles so that they keep their anchored positions.
    template <class F>
    void ChangeRect(F&& change);
    void KeepChildrenAnchored(const Rect& oldRect);

    // An anchored position given by content, applied when the object wakes (the parents' rectangles
    // are placed by then); NaN when there is none.
    glm::vec2 _anchoredPositionOnWake{std::numeric_limits<float>::quiet_NaN()};
    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};

    // The last rect() and the stamp it was computed at; a copy (Instantiate) starts without one,
    // since its parent is another.
    struct CachedRect {
        Rect rect;
        std::uint64_t stamp = 0;
        CachedRect() = default;
        CachedRect(const CachedRect& /*other*/) {}
        CachedRect& operator=(const CachedRect& /*other*/) {
            stamp = 0;
            return *this;
        }
    };
    mutable CachedRect _cachedRect;
};
