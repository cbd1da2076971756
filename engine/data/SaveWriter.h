#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/data/SavedFile.h"

// Writes saved files on a thread of its own, so that a frame which changed saved data hands the
// new bytes over and goes on instead of waiting for two fsyncs and two renames.
//
// Each file has one slot: the snapshot handed last and not yet started. Handing a newer snapshot
// replaces it (the newest wins; a half-played count-up never queues a write per coin), and the
// thread writes at most one snapshot at a time, so at most one write is in flight. A write goes
// through SavedFile::Write, so a crash or a kill at any moment still leaves the old or the new
// whole file.
//
// Threading contract: the owner (the main thread) calls everything here. While a file has a
// snapshot pending or in flight the thread owns that SavedFile; the owner touches it again only
// after Settle() has returned for it. Results are posted back and taken by the owner with
// TakeResult(), so log lines and retries stay on the main thread.
//
// Without threads (the browser build has none), IsThreaded() is false and the owner writes in
// the frame itself; Hand() must not be called then.
class SaveWriter {
public:
    // The outcome of one handed snapshot; `failure` is empty when it was written.
    struct Result {
        std::uint64_t generation = 0;
        std::optional<SaveFailure> failure;
    };

    // Threaded unless `threaded` is false or the platform has no threads.
    explicit SaveWriter(bool threaded = true);
    // Writes what is pending, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    bool IsThreaded() const { return _threaded; }

    // Hands `payload` (the whole new content) for `file`; `generation` comes back in its result.
    // Returns at once; the thread starts on first use.
    void Hand(SavedFile& file, std::string payload, std::uint64_t generation);
    // The result of the last finished write of `file`, if one came in since the last call. A
    // snapshot replaced before it started never gets a result.
    std::optional<Result> TakeResult(const SavedFile& file);
    // Drops what is pending for `file` and waits for its write in flight, if any, to end; its
    // result can then be taken. Afterwards the owner may use `file` directly. True when a
    // pending snapshot was dropped (the owner writes its content itself).
    bool Settle(const SavedFile& file);
    // Waits until every handed snapshot is written (tests and benchmarks use it to look at disk).
    void WaitUntilIdle();
    // Whether `file` has a snapshot pending or being written.
    bool IsBusy(const SavedFile& file);

    // Snapshots written by the thread so far, and snapshots replaced before they were written.
    std::uint64_t Written();
    std::uint64_t Replaced();

private:
    struct Slot {
        SavedFile* file = nullptr;
        std::optional<std::string> pending;
        std::uint64_t pendingGeneration = 0;
        bool writing = false;
        std::optional<Result> result;
    };
    Slot& SlotFor(const SavedFile& file);  // call with _mutex held
    void Run();

    bool _threaded;
    std::mutex _mutex;
    std::condition_variable _wake;  // the thread: a snapshot came, or stop
    std::condition_variable _done;  // the owner: a write ended
    std::vector<Slot> _slots;       // one per file ever handed (two in the game)
    bool _stopping = false;
    std::uint64_t _written = 0;
    std::uint64_t _replaced = 0;
    std::thread _thread;
};
