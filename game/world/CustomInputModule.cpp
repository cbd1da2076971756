/*
 * Tells the world's controls whether the first touch rests on UI that should hold them back.
 * IsOverBlockingUI takes the touch's pointer data from GetPointerEventData and narrows it down
 * test by test, where a failed test means not blocked. FindForCamera is how a component gets the
 * module of its camera.
 */
#include "game/world/CustomInputModule.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

PointerEventData* CustomInputModule::GetPointerEventData() {
    if (Input::touchCount() == 0) {
        return nullptr;
    }
    bool pressed = false;
    bool released = false;
    return GetTouchPointerEventData(Input::GetTouch(0), pressed, released);
}

bool CustomInputModule::IsOverBlockingUI() {
    PointerEventData* data = GetPointerEventData();
    if (data == nullptr || !data->pointerCurrentRaycast.gameObject) {
        return false;
    }
    GameObject& over = *data->pointerCurrentRaycast.gameObject;
    // An object hit without a Graphic, or with one that ignores ray casts, does not block,
    // whatever its tag.
    const Graphic* graphic = over.GetComponent<Graphic>();
    if (graphic == nullptr || !graphic->raycastTarget()) {
        return false;
    }
    return !over.CompareTag(kNonBlockingTag);
}

Handle<CustomInputModule> CustomInputModule::FindForCamera(const Camera* camera, const char* user) {
    if (camera == nullptr) {
        return {};
    }
    CustomInputModule* module = camera->gameObject().GetComponentInChildren<CustomInputModule>(true);
    if (module != nullptr) {
        Log::Info(std::string(user) + ": input module " + module->gameObject().Name(), &module->gameObject());
    }
    return module;
}
