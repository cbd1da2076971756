#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/EngineModule.h"
#include "engine/data/PrefsStore.h"
#include "engine/data/SaveWriter.h"

class Engine;
class FileSystem;

// The engine's two saved stores, one pair per engine so that each test's fresh engine starts
// clean: the game's (SavePrefs, in "saves.dat") and the engine's own preferences (EnginePrefs,
// in "engine-prefs.dat"), each with its ".bak" backup, in the data folder.
//
// The data folder defaults to DataFolder() (the XDG rule); a front end or a test moves it with
// SetDataFolder before the stores are first used. Moving it later writes what is pending to the
// old folder and reads the stores again from the new one at their next use.
//
// When files are written: a change only marks its store dirty; once a frame, in the
// scene-operations step (the last step that runs game code before destruction), the module hands
// a snapshot of each dirty store to the save writer's thread and the frame goes on; the thread
// writes one snapshot at a time and a newer snapshot replaces one not yet started, so a run of
// changes (a coin count-up) costs a few writes, not one per frame. Save() writes at once and
// waits (pause, page hide); SaveSoon() hands over at once without waiting (level completion);
// the engine's destruction (quit) writes what is left and waits. So a crash loses at most the
// changes of the frame in progress and of the write in flight; changes made during the
// destruction step of a frame go with the next frame. A failed write is tried again from memory,
// backing off over frames while it keeps failing (PrefsStore::FlushWhenDue); Save(), SaveSoon()
// and the engine's destruction try at once. What still cannot be written when the engine is
// destroyed (or the folder moves) is lost, with an error line. Without threads (the browser
// build) or after SetWritesOnThread(false), the frame step writes the stores itself.
//
// The two stores are saved one after the other, so a crash between the two writes leaves one a
// generation ahead of the other. That is harmless because nothing ties them together: the game's
// progress (level, coins, skins, dialogue variables) lives only in SavePrefs, and EnginePrefs holds
// only the publisher's install flag and the player's bool settings, none of which is read with,
// derived from or checked against a SavePrefs value (even "delete all prefs" only means that the
// player sees progress and settings reset, whichever store gets there first). So each store only
// has to be complete on its own, old or new; the saved-stores kill test checks exactly that.
class SavedStores : public EngineModule {
public:
    static constexpr const char* kSavePrefsFile = "saves.dat";
    static constexpr const char* kEnginePrefsFile = "engine-prefs.dat";

    explicit SavedStores(Engine& engine);
    ~SavedStores() override;
    SavedStores(const SavedStores&) = delete;
    SavedStores& operator=(const SavedStores&) = delete;

    void SetDataFolder(std::string folder);
    // The folder in use (resolving the default on first call).
    const std::string& Folder();
    // Replaces the real file system (tests inject faults); applies from the stores' next use,
    // like a folder change.
    void SetFileSystem(std::shared_ptr<FileSystem> files);

    PrefsStore& SavePrefsStore();
    PrefsStore& EnginePrefsStore();

    // Writes both stores if dirty and waits; true when both are written.
    bool Save();
    // Hands both stores' snapshots to the writer now, past any back-off, without waiting.
    void SaveSoon();
    // Waits until the writer's thread has written what it was handed (tests and benchmarks look
    // at the disk after it); its results are taken by the next frame step or Save().
    void WaitForWrites();
    // The writer's thread (the default where there are threads), or writes in the frame step;
    // pending changes are written first.
    void SetWritesOnThread(bool onThread);
    bool WritesOnThread() const { return _writer->IsThreaded(); }
    SaveWriter& Writer() { return *_writer; }

    std::uint32_t FrameSteps() const override { return StepBit(FrameStep::Save); }
    void RunFrameStep(FrameStep step) override;

private:
    void CloseStores();

    PrefsStore& Open(std::optional<PrefsStore>& store, const char* file, const char* name);

    std::shared_ptr<FileSystem> _files;
    std::unique_ptr<SaveWriter> _writer;  // before the stores: they use it until they close
    std::optional<std::string> _folder;
    std::optional<PrefsStore> _savePrefs;
    std::optional<PrefsStore> _enginePrefs;
};
