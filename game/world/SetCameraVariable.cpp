/*
 * Settles once, in Awake, whether this object's camera or the one already published keeps the
 * shared variable; the loser's whole object goes.
 */
#include "game/world/SetCameraVariable.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"

#include "game/variables/CameraVariable.h"
#include "game/world/CameraLookup.h"

void SetCameraVariable::Awake() {
    if (_variable == nullptr) {
        return;
    }
    Camera* own = CameraToPublish(*this, "SetCameraVariable");
    if (own == nullptr) {
        return;
    }
    Camera* published = PublishedCamera(_variable);
    if (published != nullptr && published != own) {
        if (!_isMainCamera) {
            // Returning before SetValue leaves the variable on the camera that stays.
            Destroy(gameObject());
            return;
        }
        // The variable is overwritten just below, so it stops referring to the camera that is
        // going away.
        Destroy(published->gameObject());
    }
    _variable->SetValue(Handle<Camera>(own));
}

void SetCameraVariable::Describe(TypeBuilder<SetCameraVariable>& type) {
    type.PACTUM_FIELD(_variable).PACTUM_FIELD(_isMainCamera);
}
