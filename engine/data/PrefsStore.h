#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/data/SaveWriter.h"
#include "engine/data/SavedFile.h"

class FileSystem;

// A persistent key-value store: what SavePrefs and EnginePrefs sit on.
//
// Keys are any strings. A key holds one value of one type (int, float, bool or string); setting
// it with another type replaces value and type. Reading a key with a type other than the one
// it holds returns the default, as reading an absent key does (an int 1 is not a bool true).
//
// Changes live in memory at once and mark the store dirty; Flush() writes a dirty store through
// its SavedFile (crash-safe, with a backup). A failed write keeps the store dirty so that a later
// Flush writes it again from memory. In a streak of failures each kind of failure (the step and
// its error) logs one error line, and the success that ends the streak one info line. Setting the
// value a key already holds (same type, same bits) changes nothing and does not dirty the store.
//
// FlushWhenDue() is the per-frame form: after the n-th failure of a streak it lets
// min(2^n - 1, kMaxBackoffCalls) calls pass before trying again, so a disk that keeps failing
// costs a handful of attempts a minute instead of an fsync every frame, and a cause that goes away
// is noticed within a few seconds.
//
// With a threaded SaveWriter (SetWriter), FlushWhenDue() only encodes the entries and hands the
// snapshot to the writer's thread; the write's outcome comes back at a later FlushWhenDue (or
// Flush) on the owner's thread, which logs it and, after a failure, marks the store dirty again
// so that the back-off and the retry from memory work as they do in the frame. Flush() always
// waits: it drops a snapshot not yet started, waits for the one in flight and writes memory
// itself, so "nothing is left unwritten" still holds when it returns true.
//
// The store reads its file on the first access after construction (or explicitly with Load()),
// so a folder can still be chosen before anything is read.
class PrefsStore {
public:
    using Value = std::variant<int, float, bool, std::string>;

    // `name` starts the log lines ("SavePrefs"); the file is `fileName` in `folder`. `files`
    // must outlive the store.
    PrefsStore(FileSystem& files, std::string folder, std::string fileName, std::string name);
    // Waits for a write in flight (and drops a snapshot not started: Flush first to keep it).
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Writes from now on go through `writer` (null: in the caller's frame). `writer` must outlive
    // the store; set it before the first flush.
    void SetWriter(SaveWriter* writer) {
        _writer = writer != nullptr && writer->IsThreaded() ? writer : nullptr;
    }

    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    bool GetBool(std::string_view key, bool defaultValue = false);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetInt(std::string_view key, int value) { Set(key, Value(value)); }
    void SetFloat(std::string_view key, float value) { Set(key, Value(value)); }
    void SetBool(std::string_view key, bool value) { Set(key, Value(value)); }
    void SetString(std::string_view key, std::string_view value) { Set(key, Value(std::string(value))); }
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Reads the file (or its backup), replacing what is in memory. Done once on first access.
    void Load();
    // Writes the store when it is dirty. True when nothing is left unwritten.
    bool Flush();
    // Flush, unless the back-off after failures says to wait; each call counts one wait. With a
    // threaded writer it hands a snapshot instead, and is true only when nothing is pending.
    bool FlushWhenDue();
    // Hands a snapshot to the threaded writer at once, past any back-off (or, without one, flushes).
    void FlushSoon();
    static constexpr int kMaxBackoffCalls = 255;
    bool IsDirty() const { return _dirty; }
    std::size_t Count();
    const SavedFile& File() const { return _file; }
    const std::string& Name() const { return _name; }

    // The payload format (inside the SavedFile header), little-endian:
    //   u32 entry count, then per entry in key order: u8 type (1 int, 2 float, 3 bool, 4 string),
    //   u32 key length, key bytes, then the value: i32 | f32 bits | u8 0 or 1 | u32 length + bytes.
    // Floats keep their exact bits (NaN and -0 included). Decode refuses anything else, including
    // trailing bytes and repeated keys.
    using Entries = std::map<std::string, Value, std::less<>>;
    static std::string EncodeEntries(const Entries& entries);
    static std::optional<Entries> DecodeEntries(std::string_view payload);

private:
    const Value* Find(std::string_view key);
    void Set(std::string_view key, Value value);
    void HandSnapshot();
    // Takes the threaded writer's result, if one came in, as NoteWrite does for a write in the frame.
    void TakeWriteResult();
    // Logs a write's outcome and sets the back-off; true when it was written.
    bool NoteWrite(const std::optional<SaveFailure>& failure);
    void EnsureLoaded() {
        if (!_loaded) {
            Load();
        }
    }

    SavedFile _file;
    SaveWriter* _writer = nullptr;  // threaded, or null
    std::uint64_t _generation = 0;  // snapshots handed to the writer
    std::string _name;
    Entries _entries;
    bool _loaded = false;
    bool _dirty = false;
    int _failedWrites = 0;                               // in the current streak
    int _callsToWait = 0;                                // FlushWhenDue calls left before the next attempt
    std::set<std::pair<SaveStep, int>> _loggedFailures;  // kinds logged in the current streak
};
