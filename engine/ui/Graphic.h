#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

class Camera;
class Canvas;
class RectTransform;

// The base of everything a canvas draws (images, raw images, texts): a colour and whether pointer
// ray casts can hit it. A graphic is hit when it is enabled on an active object under an enabled
// canvas, is a raycast target and its rectangle contains the pointer (see EventSystem for the
// order of hits). It needs a RectTransform; one replaces the Transform when the graphic wakes.
class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& type);
    Graphic() = default;
    Graphic(const Graphic&) = default;

    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform& rectTransform() const;
    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;

    // Whether a pointer at `screenPoint` (pixels) hits this graphic's rectangle, seen through
    // `eventCamera` (null: the rectangle's world coordinates are screen pixels). Subclasses may
    // refine it.
    virtual bool Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const;

protected:
    void Awake() override;

private:
    Color _color = Color::kWhite;
    bool _raycastTarget = true;
};
