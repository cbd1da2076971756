/*
 * Works out rectangles from the chain of parents, converts between the stored local position and
 * the anchored position, and moves child rectangles along when their parent changes. The setters
 * for anchors, pivot and size share one path: leave if nothing changes, read the anchored
 * position, change the field through ChangeRect, then write the position back. Since rect() is
 * kept until the ChangeStamp moves, a field written directly needs a ChangeStamp::Note() before
 * the next read.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (auto* rect = Of(&object.transform())) {
        return *rect;
    }
    return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    ChangeStamp::Note();  // content may have written the fields since the last rect() was kept
    // Only x is tested for NaN. Resetting the value afterwards keeps a later wake, or a copy made
    // from this object, from applying it again.
    if (!std::isnan(_anchoredPositionOnWake.x)) {
        SetAnchoredPosition(_anchoredPositionOnWake);
        _anchoredPositionOnWake = glm::vec2(std::numeric_limits<float>::quiet_NaN());
    }
}

RectTransform::Rect RectTransform::ParentRect() const {
    if (const RectTransform* parentRect = Of(parent())) {
        return parentRect->rect();
    }
    // With an empty parent the anchors add nothing: the size is the size delta and the anchor
    // reference is (0, 0).
    return {};
}

// The pivot is the origin of the result. In an 800 x 600 parent, anchors (0, 0) to (1, 1), size
// delta (-20, -20) and a centred pivot give 780 x 580 with its min corner at (-390, -290).
RectTransform::Rect RectTransform::RectIn(const Rect& parentRect) const {
    const glm::vec2 size = parentRect.size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return parentRect.min() + parentRect.size() * anchor;
}

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3 local = localPosition();
    return glm::vec2(local.x, local.y) - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    const glm::vec2 xy = AnchorReference(ParentRect()) + position;
    SetLocalPosition({xy.x, xy.y, localPosition().z});
}

template <class F>
void RectTransform::ChangeRect(F&& change) {
    // The old rectangle must be copied before the change, and the stamp noted before the children
    // are moved; otherwise KeepChildrenAnchored would get the kept rectangle back as the new one
    // and shift nothing.
    const Rect oldRect = rect();
    change();
    ChangeStamp::Note();
    KeepChildrenAnchored(oldRect);
}

void RectTransform::KeepChildrenAnchored(const Rect& oldRect) {
    const Rect newRect = rect();
    for (const auto& child : gameObject().children()) {
        RectTransform* childRect = Of(&child->transform());
        if (childRect == nullptr) {
            continue;
        }
        // The child's own rect() already follows the new parent, so its former rectangle is
        // rebuilt from oldRect for the next level down.
        const Rect childOld = childRect->RectIn(oldRect);
        // If a parent with a centred pivot grows from 100 to 200 wide, a child anchored to its
        // right edge has its reference go from 50 to 100 and moves by 50.
        const glm::vec2 shift = childRect->AnchorReference(newRect) - childRect->AnchorReference(oldRect);
        const glm::vec3 local = childRect->localPosition();
        childRect->SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
        childRect->KeepChildrenAnchored(childOld);
    }
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    if (anchor == _anchorMin) {
        return;
    }
    // Read before the change, because the anchored position is derived from the anchors and would
    // come out different afterwards.
    const glm::vec2 position = anchoredPosition();
    ChangeRect([&] { _anchorMin = anchor; });
    SetAnchoredPosition(position);
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    if (anchor == _anchorMax) {
        return;
    }
    const glm::vec2 position = anchoredPosition();
    ChangeRect([&] { _anchorMax = anchor; });
    SetAnchoredPosition(position);
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == _pivot) {
        return;
    }
    const glm::vec2 position = anchoredPosition();
    ChangeRect([&] { _pivot = pivot; });
    SetAnchoredPosition(position);
}

// The size delta does not enter this rectangle's own anchor reference, so its pivot stays where it
// is; the children are what moves.
void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    if (sizeDelta == _sizeDelta) {
        return;
    }
    const glm::vec2 position = anchoredPosition();
    ChangeRect([&] { _sizeDelta = sizeDelta; });
    SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parentRect = ParentRect();
    glm::vec2 delta = _sizeDelta;
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // The size formula solved for the delta: 780 wide in an 800 wide parent with anchors 0 to 1
    // gives -20. The other axis keeps its delta.
    delta[i] = size - parentRect.size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    return {TransformPoint({r.x, r.y, 0.0f}), TransformPoint({r.x, r.y + r.height, 0.0f}),
            TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            TransformPoint({r.x + r.width, r.y, 0.0f})};
}

bool RectTransform::ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                            const Camera* camera, glm::vec2& local) {
    const glm::vec3 planePoint = rect.position();
    Ray ray;
    if (camera != nullptr) {
        ray = camera->ScreenPointToRay(screenPoint);
    } else {
        // Without a camera the ray starts one unit before the pivot's depth and runs along +z, so
        // a rectangle facing straight along z is met at distance 1.
        ray = Ray({screenPoint.x, screenPoint.y, planePoint.z - 1.0f}, {0.0f, 0.0f, 1.0f});
    }
    const glm::vec3 normal = rect.forward();
    const float facing = glm::dot(ray.direction, normal);
    // An edge-on plane would make the division below blow up. On either false return `local` is
    // left untouched.
    if (std::abs(facing) < 1e-6f) {
        return false;
    }
    const float distance = glm::dot(planePoint - ray.origin, normal) / facing;
    if (distance < 0.0f) {
        return false;  // behind the camera
    }
    local = glm::vec2(rect.InverseTransformPoint(ray.GetPoint(distance)));
    return true;
}

// The anchored position is not a stored field, so content's "_anchoredPosition" is read into the
// on-wake value, which Awake turns into a local position.
void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.PACTUM_FIELD(_anchorMin)
        .PACTUM_FIELD(_anchorMax)
        .PACTUM_FIELD(_pivot)
        .PACTUM_FIELD(_sizeDelta)
        .PACTUM_FIELD_AS(_anchoredPositionOnWake, "_anchoredPosition");
}
