#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/ui/StandaloneInputModule.h"

class Camera;
class Object;

// The scene's UI input module, extended by one question the world's touch controls ask: is the first
// touch over UI that should keep the world from reacting? It lives on the rendering camera's object
// or below it, where PlayerMovement and CameraDragController look for it.
//
// Blocking UI is a graphic that takes part in UI ray casts (raycastTarget) and is not tagged
// "NonBlockingUI". Only touches can be blocked: the mouse never is.
class CustomInputModule : public StandaloneInputModule {
public:
    static constexpr const char* kNonBlockingTag = "NonBlockingUI";

    // The pointer data of the first current touch (ray-cast at its position now), or null when no
    // finger touches.
    PointerEventData* GetPointerEventData();
    bool IsOverBlockingUI();

    // The module on the camera's object or below it, or null; logged as an information line naming
    // `user` (the component that asks) with the module's object as context.
    static Handle<CustomInputModule> FindForCamera(const Camera* camera, const char* user);
};
