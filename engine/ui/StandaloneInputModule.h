#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"

// Turns the frame's mouse and touch input into pointer events (see EventHandlers.h), through the
// event system's ray casts. While any finger touches, the touches are processed, one pointer per
// finger; otherwise the mouse's left button is.
//
// For each pointer: on its press the top-most hit gets pointer down (the nearest answering object
// from the hit upwards), and the object that takes the press is the one that answered down or,
// failing that, the nearest that answers click; pressing also selects the nearest selectable
// object (or clears the selection). On release that object gets pointer up, and a click when the
// pointer is still over it. Moving a pressed pointer farther than dragThreshold pixels from where
// it began starts a drag on the nearest object that answers drag; a drag cancels the click.
// Enter and exit (see EventHandlers.h): a finger enters before its down and exits after its up and
// click; the mouse, after its press is processed, each frame.
//
// The event system processes the input module enabled last; the game derives its own from this.
class StandaloneInputModule : public Component {
public:
    static void Describe(TypeBuilder<StandaloneInputModule>& type);
    StandaloneInputModule() = default;
    // A copy keeps the settings, not the pointers of the original.
    StandaloneInputModule(const StandaloneInputModule& other)
        : Component(other), _dragThreshold(other._dragThreshold) {}

    float dragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // One frame of pointer processing (what the event system calls).
    virtual void Process();

    // The pointer data of a finger, updated from the touch and ray-cast at its position now.
    // `pressed` and `released` tell whether the finger touched down or left this frame. The data is
    // owned by the module and valid until the finger's pointer is removed after it leaves.
    PointerEventData* GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
    // The left mouse button's pointer data, updated and ray-cast at the mouse position now.
    PointerEventData* GetMousePointerEventData();
    // The pointer's data if the module has it, else null.
    PointerEventData* FindPointerData(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(PointerEventData& data);
    // Sends exit and enter so that the pointer is over `entered` (null: over nothing) and its parents.
    void ProcessEnterExit(PointerEventData& data, GameObject* entered);

private:
    PointerEventData& GetPointerData(int pointerId, bool& created);
    void RemovePointerData(int pointerId);
    void RaycastPointer(PointerEventData& data);

    float _dragThreshold = 10.0f;
    std::vector<std::unique_ptr<PointerEventData>> _pointers;
    std::vector<RaycastResult> _results;
};
