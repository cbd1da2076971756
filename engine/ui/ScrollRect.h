#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

// A scroll view: a content rectangle moved inside a viewport rectangle (its own by default).
// The normalised position is, on each axis, 0 with the content's bottom (left) edge at the
// viewport's and 1 with its top (right) edge at the viewport's; content smaller than the viewport
// reads 0 when it sits at the bottom (left) or above it, and setting a position places it by the
// same rule. Dragging moves the content with the pointer on the enabled axes, clamped so that the
// content never leaves a gap at an edge (no elastic overshoot, no inertia). onValueChanged is
// raised with the normalised position whenever a drag or SetNormalizedPosition moves the content.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Describe(TypeBuilder<ScrollRect>& type);
    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;

    RectTransform* content() const;
    void SetContent(RectTransform* content);
    // The viewport; null uses the scroll view's own rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool scrolls) { _horizontal = scrolls; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool scrolls) { _vertical = scrolls; }

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    SceneEvent<glm::vec2> onValueChanged;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    struct Bounds {
        glm::vec2 min;
        glm::vec2 max;
    };
    RectTransform& View() const;
    // The content's and the viewport's rectangles in the viewport's space.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    // Moves the content by `offset` in the viewport's space.
    void MoveContent(glm::vec2 offset);
    // Sets one axis (0 x, 1 y) without raising the event.
    void PlaceAxis(int axis, float value);
    bool PointerInView(glm::vec2 screenPoint, glm::vec2& local) const;

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    bool _dragging = false;
    glm::vec2 _dragStartPointer{0.0f};
    glm::vec2 _dragStartContent{0.0f};  // content min in viewport space when the drag began
};
