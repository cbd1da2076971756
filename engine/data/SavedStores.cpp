/*
 * Opens the two preference stores on first use and passes save requests on to those that are open.
 * Each change of folder, file system or writer first flushes and closes both stores, so pending
 * changes go out through the old setup and the next access opens them with the new one.
 */
#include "engine/data/SavedStores.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/FileSystem.h"

SavedStores::SavedStores(Engine& /*engine*/)
    : _files(std::make_shared<PosixFileSystem>()), _writer(std::make_unique<SaveWriter>()) {}

SavedStores::~SavedStores() {
    CloseStores();
}

void SavedStores::SetDataFolder(std::string folder) {
    CloseStores();
    _folder = std::move(folder);
}

const std::string& SavedStores::Folder() {
    // An empty folder name counts as unset and is replaced by the default.
    if (!_folder || _folder->empty()) {
        _folder = DataFolder();
    }
    return *_folder;
}

void SavedStores::SetFileSystem(std::shared_ptr<FileSystem> files) {
    CloseStores();
    _files = std::move(files);
}

PrefsStore& SavedStores::Open(std::optional<PrefsStore>& store, const char* file, const char* name) {
    if (!store) {
        store.emplace(*_files, Folder(), file, name);
        // The store gets a plain pointer, so the writer must not be replaced while a store is
        // open; SetWritesOnThread() closes them first.
        store->SetWriter(_writer.get());
    }
    return *store;
}

PrefsStore& SavedStores::SavePrefsStore() {
    return Open(_savePrefs, kSavePrefsFile, "SavePrefs");
}

PrefsStore& SavedStores::EnginePrefsStore() {
    return Open(_enginePrefs, kEnginePrefsFile, "EnginePrefs");
}

// A store that was never opened has nothing to write and counts as saved.
bool SavedStores::Save() {
    // Both are tried even when the first fails.
    const bool saves = !_savePrefs || _savePrefs->Flush();
    const bool engine = !_enginePrefs || _enginePrefs->Flush();
    return saves && engine;
}

void SavedStores::SaveSoon() {
    for (std::optional<PrefsStore>* store : {&_savePrefs, &_enginePrefs}) {
        if (*store) {
            (*store)->FlushSoon();
        }
    }
}

void SavedStores::WaitForWrites() {
    _writer->WaitUntilIdle();
}

void SavedStores::SetWritesOnThread(bool onThread) {
    CloseStores();
    _writer = std::make_unique<SaveWriter>(onThread);
}

void SavedStores::RunFrameStep(FrameStep step) {
    // Stores not opened yet are skipped, so the frame step itself never reads a file to create
    // one.
    if (step == FrameStep::Save) {
        for (std::optional<PrefsStore>* store : {&_savePrefs, &_enginePrefs}) {
            if (*store) {
                (*store)->FlushWhenDue();
            }
        }
    }
}

// Writes what is pending with the current folder and file system, then forgets the stores so
// that their next use reads them with the new ones. What still fails to write is lost, and said.
void SavedStores::CloseStores() {
    for (std::optional<PrefsStore>* store : {&_savePrefs, &_enginePrefs}) {
        // Flushed one by one, so a failure in the first does not keep the second from being
        // written.
        if (*store && !(*store)->Flush()) {
            Log::Error((*store)->Name() +
                       ": the last changes could not be saved before the store closed and are lost.");
        }
    }
    _savePrefs.reset();
    _enginePrefs.reset();
}
