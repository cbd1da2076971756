#pragma once

struct PointerEventData;

// The pointer events a component can take: derive from the interfaces it answers. The event system
// delivers an event to the nearest object, from the one hit upwards through its parents, that has
// an enabled component answering it, and there to every such component in list order.
//
// Down: the press began over the object. Up: the press that began on the object ended (wherever
// the pointer is then). Click: the press ended over the object that took it. Drag: the pointer
// moved past the drag threshold while pressed. Select/Deselect: the object became, or stopped
// being, the event system's selected object (pressing elsewhere deselects it).
//
// Enter/Exit go to every object of a chain, not only the nearest: when the object under the pointer
// changes, each object the pointer has left (from the old hit upwards, up to the first object both
// chains share) gets exit, then each object it is now over (from the new hit upwards, up to that
// shared object) gets enter. A finger enters where it touches down and exits everything when it
// lifts; the mouse enters and exits as it moves.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
