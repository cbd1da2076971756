/*
 * Reads the camera held by a variable and finds the one an object can publish, with null as the
 * answer for none, so callers need to test just one pointer.
 */
#include "game/world/CameraLookup.h"

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "game/variables/CameraVariable.h"

Camera* PublishedCamera(const CameraVariable* variable) {
    return variable != nullptr ? variable->Value().Get() : nullptr;
}

Camera* CameraToPublish(const Component& self, std::string_view who) {
    Camera* camera = self.gameObject().GetComponent<Camera>();
    if (camera == nullptr) {
        Log::Error(std::string(who) + ": " + self.gameObject().Name() + " has no Camera to publish", &self);
    }
    return camera;
}
