/*
 * Runs file writes on a background thread fed through a table of per-file slots. One mutex guards
 * the table and the counters: the owner puts a snapshot into a slot and wakes the thread, which
 * moves it out, writes with the mutex released and posts the outcome back into the slot. Waiting
 * owners are woken after each write and check their own condition again.
 */
#include "engine/data/SaveWriter.h"

#include <algorithm>
#include <utility>

namespace {

// Emscripten without pthreads links std::thread but cannot start one.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kPlatformHasThreads = false;
#else
constexpr bool kPlatformHasThreads = true;
#endif

}  // namespace

SaveWriter::SaveWriter(bool threaded) : _threaded(threaded && kPlatformHasThreads) {}

SaveWriter::~SaveWriter() {
    {
        // Under the mutex the flag cannot change between the thread's check of it and its wait,
        // where the wake would be missed. Run() looks for pending snapshots before the flag, so
        // the join returns after the last one is written.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
}

// Adds a slot when the file has none, so even a query can grow the vector and invalidate
// references taken earlier.
SaveWriter::Slot& SaveWriter::SlotFor(const SavedFile& file) {
    const auto found =
        std::find_if(_slots.begin(), _slots.end(), [&](const Slot& slot) { return slot.file == &file; });
    if (found != _slots.end()) {
        return *found;
    }
    Slot& slot = _slots.emplace_back();
    slot.file = const_cast<SavedFile*>(&file);
    return slot;
}

void SaveWriter::Hand(SavedFile& file, std::string payload, std::uint64_t generation) {
    {
        std::lock_guard lock(_mutex);
        Slot& slot = SlotFor(file);
        if (slot.pending) {
            ++_replaced;
        }
        slot.pending = std::move(payload);
        slot.pendingGeneration = generation;
        if (!_thread.joinable()) {
            _thread = std::thread([this] { Run(); });
        }
    }
    _wake.notify_one();
}

std::optional<SaveWriter::Result> SaveWriter::TakeResult(const SavedFile& file) {
    std::lock_guard lock(_mutex);
    Slot& slot = SlotFor(file);
    return std::exchange(slot.result, std::nullopt);
}

bool SaveWriter::Settle(const SavedFile& file) {
    std::unique_lock lock(_mutex);
    const bool dropped = SlotFor(file).pending.has_value();
    // Dropped before the wait: otherwise the thread would take it up right after its current
    // write.
    SlotFor(file).pending.reset();
    // The slot is found again after each wake: the vector may have moved meanwhile.
    _done.wait(lock, [&] { return !SlotFor(file).writing; });
    return dropped;
}

void SaveWriter::WaitUntilIdle() {
    std::unique_lock lock(_mutex);
    _done.wait(lock, [&] {
        return std::none_of(_slots.begin(), _slots.end(),
                            [](const Slot& slot) { return slot.pending || slot.writing; });
    });
}

bool SaveWriter::IsBusy(const SavedFile& file) {
    std::lock_guard lock(_mutex);
    const Slot& slot = SlotFor(file);
    return slot.pending || slot.writing;
}

std::uint64_t SaveWriter::Written() {
    std::lock_guard lock(_mutex);
    return _written;
}

std::uint64_t SaveWriter::Replaced() {
    std::lock_guard lock(_mutex);
    return _replaced;
}

// The owner may add slots (moving the others) while a write is in flight, so the thread finds
// its slot again by file once the write is done.
void SaveWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        const auto next = std::find_if(_slots.begin(), _slots.end(),
                                       [](const Slot& slot) { return slot.pending.has_value(); });
        if (next == _slots.end()) {
            if (_stopping) {
                return;
            }
            _wake.wait(lock);
            continue;
        }
        SavedFile* file = next->file;
        std::string payload = std::move(*next->pending);
        const std::uint64_t generation = next->pendingGeneration;
        // Moving the string out leaves the optional engaged; without the reset the same slot would
        // be picked again.
        next->pending.reset();
        // Set before the mutex is released, so Settle() and WaitUntilIdle() see the snapshot as
        // pending or as writing, with no gap between.
        next->writing = true;
        lock.unlock();
        std::optional<SaveFailure> failure = file->WriteWithoutLog(payload);
        lock.lock();
        Slot& slot = SlotFor(*file);
        slot.writing = false;
        slot.result = Result{generation, failure};
        ++_written;
        _done.notify_all();
    }
}
