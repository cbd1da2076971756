/*
 * Finds the store behind the static preference calls, looking up the running engine on every call,
 * so no pointer to a store outlives its engine here.
 */
#include "engine/data/PrefsFacade.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SavedStores.h"

PrefsStore* CurrentPrefsStore(PrefsKind kind) {
    const bool saves = kind == PrefsKind::SavePrefs;
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        Log::Error(std::string(saves ? "SavePrefs" : "EnginePrefs") +
                   ": used with no engine running; reads give defaults and writes are lost.");
        return nullptr;
    }
    SavedStores& stores = engine->Module<SavedStores>();
    return saves ? &stores.SavePrefsStore() : &stores.EnginePrefsStore();
}
