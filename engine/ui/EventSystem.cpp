/*
 * Keeps handles to the canvases, raycasters and input modules that register with it, finds what
 * lies under a screen point and tracks the selected object. In the PointerEvents step it places
 * the canvases, then lets the current input module process its input. RaycastAll gathers UI hits
 * by walking each root canvas's tree and world hits from the raycasters, in two member buffers
 * that are cleared and reused on each call.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/StandaloneInputModule.h"

namespace {

// Erases each handle equal to the item's and keeps the rest in order, which currentInputModule
// depends on. An item that isn't in the list changes nothing.
template <class T>
void RemoveHandle(std::vector<Handle<T>>& list, T& item) {
    const Handle<T> handle(item);
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
}

}  // namespace

EventSystem::EventSystem(Engine& /*engine*/) {
    _uiHits.reserve(16);
    _worldHits.reserve(16);
}

EventSystem& EventSystem::current() {
    // Needs a current engine, since the pointer is dereferenced without a check.
    return Engine::Current()->Module<EventSystem>();
}

void EventSystem::RunFrameStep(FrameStep step) {
    if (step != FrameStep::PointerEvents) {
        return;
    }
    // Placement comes first, so that pointers are tested against rectangles that fit the present
    // screen size.
    UpdateCanvases();
    if (StandaloneInputModule* module = currentInputModule()) {
        Guarded(module, [&] { module->Process(); });
    }
}

void EventSystem::AddCanvas(Canvas& canvas) {
    _canvases.emplace_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    RemoveHandle(_canvases, canvas);
}

void EventSystem::AddRaycaster(PhysicsRaycaster& raycaster) {
    _raycasters.emplace_back(raycaster);
}

void EventSystem::RemoveRaycaster(PhysicsRaycaster& raycaster) {
    RemoveHandle(_raycasters, raycaster);
}

void EventSystem::AddInputModule(StandaloneInputModule& module) {
    _inputModules.emplace_back(module);
}

void EventSystem::RemoveInputModule(StandaloneInputModule& module) {
    RemoveHandle(_inputModules, module);
}

StandaloneInputModule* EventSystem::currentInputModule() const {
    // Searched from the back, so the latest registered module that is active and enabled wins. If
    // A and then B registered, B is used, and A takes over while B is disabled.
    for (auto it = _inputModules.rbegin(); it != _inputModules.rend(); ++it) {
        if (StandaloneInputModule* module = it->Get(); module != nullptr && module->isActiveAndEnabled()) {
            return module;
        }
    }
    return nullptr;
}

void EventSystem::UpdateCanvases() {
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        if (Canvas* canvas = _canvases[i].Get(); canvas != nullptr && canvas->isActiveAndEnabled()) {
            // Nested canvases are in the list too; UpdatePlacement returns early for them.
            canvas->UpdatePlacement();
        }
    }
}

// Visits an object's own graphics, then its children in order, so a graphic drawn later gets a
// higher depth. The counter is passed by reference to carry on from one subtree to the next.
void EventSystem::RaycastCanvas(const Canvas& root, glm::vec2 screenPoint, const GameObject& object,
                                int& depth) {
    // Leaving here skips the whole subtree, not just this object.
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const auto* nested = object.GetComponent<Canvas>(); nested != nullptr && !nested->enabled()) {
        return;  // a disabled canvas draws nothing below it
    }
    // Camera and sorting order come from the root, so a nested canvas's own settings for them have
    // no effect on its hits.
    const Camera* camera = root.EventCamera();
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic == nullptr || !graphic->isActiveAndEnabled()) {
            continue;
        }
        // Counted before the hit test, so a graphic's depth doesn't depend on where the pointer
        // is. A panel, its icon and its label get 1, 2 and 3 even if the icon is missed.
        ++depth;
        if (!graphic->raycastTarget() || !graphic->Raycast(screenPoint, camera)) {
            continue;
        }
        UiHit hit;
        hit.root = &root;
        hit.overlay = camera == nullptr;
        hit.result.gameObject = const_cast<GameObject*>(&object);
        hit.result.depth = depth;
        hit.result.sortingOrder = root.sortingOrder();
        hit.result.screenPosition = screenPoint;
        hit.result.worldPosition = graphic->transform().position();
        if (camera != nullptr) {
            hit.result.distance = camera->WorldToViewportPoint(hit.result.worldPosition).z;
        }
        _uiHits.push_back(hit);
    }
    for (const auto& child : object.children()) {
        RaycastCanvas(root, screenPoint, *child, depth);
    }
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    _uiHits.clear();
    int depth = 0;
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        const Canvas* canvas = _canvases[i].Get();
        // Nested canvases are reached through their root; starting at them as well would report
        // their graphics twice. The depth isn't reset between roots, so if the first holds four
        // graphics the next one starts at 5.
        if (canvas != nullptr && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) {
            RaycastCanvas(*canvas, screenPoint, canvas->gameObject(), depth);
        }
    }
    // Every graphic has its own depth, so the order is total; plain sort does not allocate.
    std::sort(_uiHits.begin(), _uiHits.end(), [](const UiHit& x, const UiHit& y) {
        if (x.overlay != y.overlay) {
            return x.overlay;
        }
        if (x.result.sortingOrder != y.result.sortingOrder) {
            return x.result.sortingOrder > y.result.sortingOrder;
        }
        if (x.root != y.root && x.result.distance != y.result.distance) {
            return x.result.distance < y.result.distance;
        }
        return x.result.depth > y.result.depth;
    });
    for (const UiHit& hit : _uiHits) {
        results.push_back(hit.result);
    }
    _worldHits.clear();
    for (std::size_t i = 0; i < _raycasters.size(); ++i) {
        const PhysicsRaycaster* raycaster = _raycasters[i].Get();
        if (raycaster != nullptr && raycaster->isActiveAndEnabled()) {
            raycaster->Raycast(screenPoint, _worldHits);
        }
    }
    std::sort(_worldHits.begin(), _worldHits.end(), [](const RaycastResult& x, const RaycastResult& y) {
        if (x.distance != y.distance) {
            return x.distance < y.distance;
        }
        // Equal distances are settled by object id, because std::sort gives no fixed order to
        // equal elements.
        return x.gameObject.Id().Packed() < y.gameObject.Id().Packed();
    });
    // World hits are appended after the UI hits, so a graphic comes before a world object however
    // near that object is.
    results.insert(results.end(), _worldHits.begin(), _worldHits.end());
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    GameObject* previous = _selected.Get();
    // Selecting the same object again sends neither event.
    if (previous == selected) {
        return;
    }
    // Stored before the handlers run, so a handler that asks for the selection sees the new
    // object, and one that selects that same object again returns at the check above.
    _selected = selected;
    ExecuteEvents::Execute<IDeselectHandler>(previous,
                                             [](IDeselectHandler& handler) { handler.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(selected, [](ISelectHandler& handler) { handler.OnSelect(); });
}

// Reads the state the input module holds for the pointer and casts nothing itself. Without an
// active module, or data for that id, the answer is false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const StandaloneInputModule* module = currentInputModule();
    const PointerEventData* data = module != nullptr ? module->FindPointerData(pointerId) : nullptr;
    return data != nullptr && static_cast<bool>(data->pointerEnter);
}
