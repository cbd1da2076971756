/*
 * Copies the data folder between the page's in-memory file system and IndexedDB: in once at mount,
 * whose callback starts the game, and out on request. The copies are asynchronous, so flags on
 * Module keep one write running at a time and fold the requests made meanwhile into a single
 * further write.
 */
#include "app/web/WebSaving.h"

#include <emscripten.h>

namespace {

EM_JS(void, MountDataFolder, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(
        true, function(error) {
            // A failed read is only logged: the game still starts.
            if (error) {
                console.error("pactum: cannot read saved progress from IndexedDB: " + error);
            }
            Module.pactumSyncs = 0;
            Module._PactumWebStart();
        });
});

EM_JS(void, SyncDataFolder, (), {
    if (Module.pactumSyncing) {
        Module.pactumSyncAgain = true;
        return;
    }
    Module.pactumSyncing = true;
    FS.syncfs(
        false, function(error) {
            // Cleared before the rerun below, which the guard above would otherwise turn away.
            Module.pactumSyncing = false;
            if (error) {
                console.error("pactum: cannot write saved progress to IndexedDB: " + error);
            } else {
                Module.pactumSyncs += 1;
            }
            if (Module.pactumSyncAgain) {
                Module.pactumSyncAgain = false;
                _SyncDataFolderLater();
            }
        });
});

}  // namespace

void MountSavedProgress(const char* folder) {
    MountDataFolder(folder);
}

void WriteSavedProgress() {
    SyncDataFolder();
}

extern "C" {

// The write asked for while one was running, once that one has finished.
EMSCRIPTEN_KEEPALIVE void SyncDataFolderLater() {
    SyncDataFolder();
}

}  // extern "C"
