#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

// One hit of a pointer ray cast: a UI graphic or a world collider.
struct RaycastResult {
    Handle<GameObject> gameObject;
    float distance = 0.0f;  // from the camera, world units (0 for overlay UI)
    bool isWorld = false;   // a collider hit through a PhysicsRaycaster
    int sortingOrder = 0;   // of the graphic's root canvas
    int depth = 0;          // draw order of a graphic (higher is drawn later, on top)
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f};
    glm::vec2 screenPosition{0.0f};

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

// What the input module knows about one pointer (the mouse, or one finger): where it is, what it
// hit, and which object took its press. Handlers receive it for the duration of one call; the
// module keeps it from frame to frame while the pointer lives.
struct PointerEventData {
    static constexpr int kMouseLeftId = -1;

    int pointerId = kMouseLeftId;  // a finger id, or kMouseLeftId
    glm::vec2 position{0.0f};      // pixels
    glm::vec2 delta{0.0f};         // pixels since the last frame
    glm::vec2 pressPosition{0.0f};
    RaycastResult pointerCurrentRaycast;      // top-most hit under the pointer now
    RaycastResult pointerPressRaycast;        // top-most hit when the press began
    Handle<GameObject> pointerEnter;          // the object under the pointer (the last to get enter)
    std::vector<Handle<GameObject>> hovered;  // what got enter and no exit yet, from the hit upwards
    Handle<GameObject> pointerPress;          // the object that took the press (gets up and click)
    Handle<GameObject> rawPointerPress;       // the object under the pointer at the press
    Handle<GameObject> pointerDrag;           // the object that takes the drag
    bool eligibleForClick = false;
    bool dragging = false;
    bool used = false;  // a handler may mark the event as dealt with

    void Use() { used = true; }
};
