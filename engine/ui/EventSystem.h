#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineModule.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEventData.h"

class Canvas;
class Engine;
class GameObject;
class PhysicsRaycaster;
class StandaloneInputModule;

// The engine's UI event system: it knows the enabled canvases, the world raycasters and the input
// modules, and at FrameStep::PointerEvents it places the screen-space canvases and lets the input
// module enabled last turn this frame's input into pointer events.
//
// Pointer ray casts, top-most first:
// 1. UI graphics that are raycast targets, enabled on active objects under an enabled root canvas,
//    whose rectangle contains the point. Overlay canvases come before camera and world canvases,
//    then higher sorting orders first; within one canvas the graphic drawn last (later in
//    hierarchy order) comes first; between canvases of equal order the nearer to the camera.
// 2. World colliders hit through each PhysicsRaycaster's camera, nearest first.
// So any UI hit is above every world hit.
class EventSystem : public EngineModule {
public:
    explicit EventSystem(Engine& engine);

    std::uint32_t FrameSteps() const override { return StepBit(FrameStep::PointerEvents); }
    void RunFrameStep(FrameStep step) override;

    static EventSystem& current();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddRaycaster(PhysicsRaycaster& raycaster);
    void RemoveRaycaster(PhysicsRaycaster& raycaster);
    void AddInputModule(StandaloneInputModule& module);
    void RemoveInputModule(StandaloneInputModule& module);
    // The input module that processes pointers now (the last one enabled), or null.
    StandaloneInputModule* currentInputModule() const;

    // All hits under the screen point (pixels), top-most first, into `results` (cleared first).
    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results);
    // Places every enabled root screen-space canvas from the screen size and its scaler.
    void UpdateCanvases();

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    // Deselects the current object (OnDeselect) and selects the new one (OnSelect); null clears.
    void SetSelectedGameObject(GameObject* selected);

    // Whether the pointer (a finger id, or PointerEventData::kMouseLeftId) is over an object that
    // a ray cast hits.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseLeftId) const;

private:
    struct UiHit {
        RaycastResult result;
        const Canvas* root;
        bool overlay;
    };
    void RaycastCanvas(const Canvas& root, glm::vec2 screenPoint, const GameObject& object, int& depth);

    std::vector<Handle<Canvas>> _canvases;
    std::vector<Handle<PhysicsRaycaster>> _raycasters;
    std::vector<Handle<StandaloneInputModule>> _inputModules;
    std::vector<UiHit> _uiHits;
    std::vector<RaycastResult> _worldHits;
    Handle<GameObject> _selected;
};
