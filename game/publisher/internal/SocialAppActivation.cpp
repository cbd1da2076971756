/*
 * Simulates the SDK's start-up in memory: Init sets a flag and runs the callback, and ActivateApp
 * writes a log line.
 */
#include "game/publisher/internal/SocialAppActivation.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace Quindle::Internal {

SocialAppActivation& SocialAppActivation::Current() {
    return Engine::Current()->Statics<SocialAppActivation>();
}

void SocialAppActivation::Init(const std::function<void()>& onInitComplete) {
    // A repeated Init logs nothing more, and SetInitSucceeds(false) after a success doesn't clear
    // the flag.
    if (_initSucceeds && !_initialized) {
        _initialized = true;
        Log::Info("Social: initialised");
    }
    if (onInitComplete) {
        Guarded(nullptr, onInitComplete);
    }
}

void SocialAppActivation::ActivateApp() {
    Log::Info("Social: would activate the app");
}

}  // namespace Quindle::Internal
