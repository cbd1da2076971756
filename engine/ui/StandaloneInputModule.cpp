/*
 * Each frame Process takes either the touches or the mouse, refreshes the pointer's record
 * (position, delta, ray-cast hit) and runs it through the press, enter/exit and drag steps, which
 * send the events. Records stay in _pointers between frames, found by pointer id, and carry what
 * the steps leave for one another: the pressed object, the drag object, the hovered chain and
 * whether a click is still due. The ray cast must precede the press step, which reads the hit, and
 * the press must precede the drag, which measures from the press position.
 */
#include "engine/ui/StandaloneInputModule.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

void StandaloneInputModule::OnEnable() {
    gameObject().scene().engine().Module<EventSystem>().AddInputModule(*this);
}

void StandaloneInputModule::OnDisable() {
    gameObject().scene().engine().Module<EventSystem>().RemoveInputModule(*this);
    _pointers.clear();
}

void StandaloneInputModule::Process() {
    const std::vector<Touch>& touches = Input::touches();
    if (!touches.empty()) {
        // Copied: a handler may queue input, but the snapshot of this frame does not change.
        for (std::size_t i = 0; i < touches.size(); ++i) {
            const Touch touch = touches[i];
            bool pressed = false;
            bool released = false;
            PointerEventData* data = GetTouchPointerEventData(touch, pressed, released);
            // Entering comes first so that a finger's target hears enter before down; the call
            // after the press then does nothing while the hit is the same.
            if (pressed) {
                ProcessEnterExit(*data, data->pointerCurrentRaycast.gameObject.Get());
            }
            ProcessPress(*data, pressed, released);
            // The exit still uses the record, so removal comes last; `data` dangles from then on.
            if (released) {
                ProcessEnterExit(*data, nullptr);
                RemovePointerData(touch.fingerId);
            } else {
                ProcessEnterExit(*data, data->pointerCurrentRaycast.gameObject.Get());
                ProcessDrag(*data);
            }
        }
        return;
    }
    if (!Input::mousePresent()) {
        return;
    }
    PointerEventData* data = GetMousePointerEventData();
    ProcessPress(*data, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
    ProcessEnterExit(*data, data->pointerCurrentRaycast.gameObject.Get());
    if (Input::GetMouseButton(0)) {
        ProcessDrag(*data);
    }
}

PointerEventData* StandaloneInputModule::FindPointerData(int pointerId) const {
    for (const auto& data : _pointers) {
        if (data->pointerId == pointerId) {
            return data.get();
        }
    }
    return nullptr;
}

// Each record has its own heap allocation, so the reference stays valid when a later pointer makes
// the vector grow.
PointerEventData& StandaloneInputModule::GetPointerData(int pointerId, bool& created) {
    created = false;
    if (PointerEventData* found = FindPointerData(pointerId)) {
        return *found;
    }
    created = true;
    auto data = std::make_unique<PointerEventData>();
    data->pointerId = pointerId;
    _pointers.push_back(std::move(data));
    return *_pointers.back();
}

void StandaloneInputModule::RemovePointerData(int pointerId) {
    _pointers.erase(std::remove_if(_pointers.begin(), _pointers.end(),
                                   [&](const auto& data) { return data->pointerId == pointerId; }),
                    _pointers.end());
}

void StandaloneInputModule::RaycastPointer(PointerEventData& data) {
    gameObject().scene().engine().Module<EventSystem>().RaycastAll(data.position, _results);
    data.pointerCurrentRaycast = _results.empty() ? RaycastResult{} : _results.front();
}

// Example: the pointer was over Icon, a child of Panel, itself a child of Root, so `hovered` is
// [Icon, Panel, Root]. Moving to Label, another child of Panel, makes Panel the shared object:
// Icon gets exit and leaves the list, Label goes in at the front and gets enter, and the list ends
// as [Label, Panel, Root] with no event for Panel or Root.
void StandaloneInputModule::ProcessEnterExit(PointerEventData& data, GameObject* entered) {
    using namespace ExecuteEvents;
    // A null hit with entries still in `hovered` goes on, so that those objects get their exit.
    if (data.pointerEnter.Get() == entered && (entered != nullptr || data.hovered.empty())) {
        return;
    }
    // The first object of the new chain that the pointer is already over stays entered.
    auto isHovered = [&](const GameObject* object) {
        return std::find(data.hovered.begin(), data.hovered.end(), object) != data.hovered.end();
    };
    const GameObject* shared = entered;
    while (shared != nullptr && !isHovered(shared)) {
        shared = shared->parent();
    }
    // Exits, from the old hit upwards, up to the shared object. A handler may change the hierarchy,
    // so the list is what was entered, not the parents of now.
    std::size_t kept = data.hovered.size();
    for (std::size_t i = 0; i < data.hovered.size(); ++i) {
        GameObject* object = data.hovered[i].Get();
        // Without the null test, an entry that reads null would match a null `shared` and end the
        // exits early.
        if (object != nullptr && object == shared) {
            kept = i;
            break;
        }
        Execute<IPointerExitHandler>(object, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    data.hovered.erase(data.hovered.begin(), data.hovered.begin() + static_cast<std::ptrdiff_t>(kept));
    // Enters, from the new hit upwards, up to the shared object; put before the objects kept.
    data.pointerEnter = entered;
    std::size_t at = 0;
    for (GameObject* object = entered; object != nullptr && object != shared; object = object->parent()) {
        // The handle shows whether the enter handler destroyed the object, whose parent could then
        // not be read.
        const Handle<GameObject> alive(object);
        data.hovered.insert(data.hovered.begin() + static_cast<std::ptrdiff_t>(at++), alive);
        Execute<IPointerEnterHandler>(object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        if (!alive) {
            break;
        }
    }
}

PointerEventData* StandaloneInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed,
                                                                  bool& released) {
    bool created = false;
    PointerEventData& data = GetPointerData(touch.fingerId, created);
    // A finger first seen in a later phase, as when the module was enabled mid-touch, counts as
    // pressed too, so the press fields are set before a drag or release reads them.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    data.delta = pressed ? glm::vec2(0.0f) : touch.position - data.position;
    data.position = touch.position;
    RaycastPointer(data);
    return &data;
}

PointerEventData* StandaloneInputModule::GetMousePointerEventData() {
    bool created = false;
    PointerEventData& data = GetPointerData(PointerEventData::kMouseLeftId, created);
    const glm::vec2 position = Input::mousePosition();
    data.delta = created ? glm::vec2(0.0f) : position - data.position;
    data.position = position;
    RaycastPointer(data);
    return &data;
}

void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    using namespace ExecuteEvents;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = glm::vec2(0.0f);
        data.dragging = false;
        data.used = false;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        EventSystem& events = gameObject().scene().engine().Module<EventSystem>();
        events.SetSelectedGameObject(GetEventHandler<ISelectHandler>(over));
        GameObject* taker = ExecuteHierarchy<IPointerDownHandler>(
            over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        if (taker == nullptr) {
            taker = GetEventHandler<IPointerClickHandler>(over);
        }
        data.pointerPress = taker;
        data.rawPointerPress = over;
        // Found apart from the press object, so a button inside a scroll view can take the press
        // while the scroll view takes the drag.
        data.pointerDrag = GetEventHandler<IDragHandler>(over);
    }
    if (released) {
        GameObject* press = data.pointerPress.Get();
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        over = data.pointerCurrentRaycast.gameObject.Get();
        // The click goes by the nearest click handler from the hit upwards, so letting go over a
        // button's label, which has none itself, still clicks the button.
        if (press != nullptr && data.eligibleForClick &&
            GetEventHandler<IPointerClickHandler>(over) == press) {
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        if (data.dragging) {
            Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
        data.eligibleForClick = false;
        data.dragging = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        data.pointerDrag.Reset();
    }
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
    using namespace ExecuteEvents;
    GameObject* drag = data.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    // With a threshold of 10, a press at (0, 0) and a pointer at (6, 8) are exactly 10 apart,
    // which starts the drag.
    if (!data.dragging && glm::distance(data.position, data.pressPosition) >= _dragThreshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // A press object other than the dragged one is let go now; with its handle reset, the
        // release sends it no second up.
        if (GameObject* press = data.pointerPress.Get(); press != nullptr && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.pointerPress.Reset();
            data.rawPointerPress.Reset();
        }
        data.eligibleForClick = false;
    }
    // The frame that starts the drag also gets here, so begin and the first drag can come
    // together; a still pointer sends nothing.
    if (data.dragging && data.delta != glm::vec2(0.0f)) {
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void StandaloneInputModule::Describe(TypeBuilder<StandaloneInputModule>& type) {
    type.PACTUM_FIELD(_dragThreshold);
}
