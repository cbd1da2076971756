/*
 * Scrolls by moving the content rectangle, with both content and view measured in the view's local
 * space. The scroll position is not stored but derived from the two bounds, so moving the content
 * from elsewhere is reflected at once. Setting a normalized position places each axis in turn;
 * dragging records a starting point in OnBeginDrag and moves the content relative to it until
 * OnEndDrag. Both ways go through MoveContent and raise onValueChanged only if the derived
 * position differs afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRemap.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

RectTransform* ScrollRect::content() const {
    return _content.Get();
}

void ScrollRect::SetContent(RectTransform* content) {
    _content = content;
}

RectTransform* ScrollRect::viewport() const {
    return _viewport.Get();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
}

RectTransform& ScrollRect::View() const {
    if (RectTransform* view = _viewport.Get()) {
        return *view;
    }
    // Without a viewport this object is the view; the unchecked cast requires its transform to be
    // a RectTransform.
    return static_cast<RectTransform&>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform::Rect rect = View().rect();
    return {rect.min(), rect.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform& view = View();
    Bounds bounds{glm::vec2(0.0f), glm::vec2(0.0f)};
    bool first = true;
    // Gives the box around the content's four corners, so a rotated or scaled content is covered
    // too. Callers must have checked that the content is set.
    for (const glm::vec3& corner : _content->GetWorldCorners()) {
        const glm::vec2 local(view.InverseTransformPoint(corner));
        // The first corner seeds the box; otherwise the zero start value would count as a corner.
        bounds.min = first ? local : glm::min(bounds.min, local);
        bounds.max = first ? local : glm::max(bounds.max, local);
        first = false;
    }
    return bounds;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    if (_content.Get() == nullptr) {
        return glm::vec2(0.0f);
    }
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // The length that does not fit in the view. With content 300 and view 100 it is 200: 0
        // means the lower or left edges meet, and 1 means the content's min lies 200 below the
        // view's.
        const float hidden = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
        if (hidden <= 0.0f) {
            // Content that fits has nothing to divide by, so the result is just one end or the
            // other.
            result[axis] = view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
        } else {
            result[axis] = (view.min[axis] - content.min[axis]) / hidden;
        }
    }
    return result;
}

void ScrollRect::MoveContent(glm::vec2 offset) {
    RectTransform& content = *_content;
    const RectTransform& view = View();
    // Subtracting the transformed origin removes the view's position and leaves its rotation and
    // scale, turning a view-space offset into a world one.
    const glm::vec3 worldOffset =
        view.TransformPoint({offset.x, offset.y, 0.0f}) - view.TransformPoint({0, 0, 0});
    content.SetPosition(content.position() + worldOffset);
}

void ScrollRect::PlaceAxis(int axis, float value) {
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    const float hidden = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
    // The inverse of normalizedPosition: with 200 hidden, value 0.25 puts the content's min 50
    // below the view's. The value is not clamped, so one outside 0..1 moves the content past the
    // edge.
    const float targetMin = view.min[axis] - hidden * value;
    glm::vec2 offset(0.0f);
    offset[axis] = targetMin - content.min[axis];
    MoveContent(offset);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    if (_content.Get() == nullptr) {
        return;
    }
    const glm::vec2 before = normalizedPosition();
    PlaceAxis(0, position.x);
    PlaceAxis(1, position.y);
    if (normalizedPosition() != before) {
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

bool ScrollRect::PointerInView(glm::vec2 screenPoint, glm::vec2& local) const {
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    // Without a canvas the camera is null, and screen pixels are taken as world coordinates.
    const Camera* camera = canvas != nullptr ? canvas->rootCanvas().EventCamera() : nullptr;
    return RectTransform::ScreenPointToLocalPoint(View(), screenPoint, camera, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (_content.Get() == nullptr || !isActiveAndEnabled()) {
        return;
    }
    // From where the press began, so that the content stays under the finger from the start.
    _dragging = PointerInView(eventData.pressPosition, _dragStartPointer);
    // Together with the starting pointer this is the base for the whole drag.
    _dragStartContent = ContentBounds().min;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    glm::vec2 pointer;
    if (!_dragging || _content.Get() == nullptr || !PointerInView(eventData.position, pointer)) {
        return;
    }
    const glm::vec2 before = normalizedPosition();
    const Bounds content = ContentBounds();
    const Bounds view = ViewBounds();
    // Measured from the start of the drag rather than the last frame, so no error adds up: a start
    // at -50 and a pointer moved from 10 to 40 give -20.
    glm::vec2 target = _dragStartContent + (pointer - _dragStartPointer);
    glm::vec2 offset(0.0f);
    const bool scrolls[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!scrolls[axis]) {
            continue;
        }
        // Keep the content covering the view: its min between view.min - hidden and view.min.
        const float hidden = (content.max[axis] - content.min[axis]) - (view.max[axis] - view.min[axis]);
        // With 200 hidden and a view min of -50, the content's min may range from -250 to -50.
        // Content 40 shorter than the view may instead move from -50 to -10, staying inside it.
        const float lowest = view.min[axis] - std::max(hidden, 0.0f);
        const float highest = hidden > 0.0f ? view.min[axis] : view.min[axis] - hidden;
        target[axis] = std::clamp(target[axis], lowest, highest);
        offset[axis] = target[axis] - content.min[axis];
    }
    MoveContent(offset);
    // A drag held against a limit moves nothing and so raises no event.
    if (normalizedPosition() != before) {
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    // Further OnDrag calls are ignored until a new drag begins.
    _dragging = false;
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
    type.PACTUM_FIELD(_content).PACTUM_FIELD(_viewport).PACTUM_FIELD(_horizontal).PACTUM_FIELD(_vertical);
}
