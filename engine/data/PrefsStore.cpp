/*
 * Keeps typed key-value entries in memory and saves them as one binary payload, either in the
 * caller's frame or through a threaded writer. Access goes through EnsureLoaded, and real changes
 * set _dirty, which the flush methods act on. In the threaded case _dirty is cleared when a
 * snapshot is handed over, and set again if its result comes back as a failure. Both write paths
 * report to NoteWrite, which keeps the failure streak and the back-off.
 */
#include "engine/data/PrefsStore.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/LittleEndian.h"

namespace {

// These numbers are stored in saved files, so changing one makes existing payloads decode wrongly
// or be refused.
enum class Tag : std::uint8_t { Int = 1, Float = 2, Bool = 3, String = 4 };

void PutU32(std::string& out, std::uint32_t value) {
    AppendLittleEndian(out, value, 4);
}

void PutText(std::string& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Reads the payload front to back; any read past the end sets `failed`.
struct Reader {
    std::string_view rest;
    bool failed = false;

    std::uint32_t U32() {
        if (rest.size() < 4) {
            failed = true;
            return 0;
        }
        const auto value = static_cast<std::uint32_t>(ReadLittleEndian(rest, 0, 4));
        rest.remove_prefix(4);
        return value;
    }
    std::uint8_t U8() {
        if (rest.empty()) {
            failed = true;
            return 0;
        }
        const auto value = static_cast<std::uint8_t>(rest[0]);
        rest.remove_prefix(1);
        return value;
    }
    std::string Text() {
        const std::uint32_t size = U32();
        // A failed U32 returns 0, which would pass the size check alone, so `failed` is tested
        // too.
        if (failed || rest.size() < size) {
            failed = true;
            return {};
        }
        std::string text(rest.substr(0, size));
        rest.remove_prefix(size);
        return text;
    }
};

// Same type and same bits: a float NaN set again is no change.
bool SameValue(const PrefsStore::Value& a, const PrefsStore::Value& b) {
    // Must come first: std::get below throws if b holds another type.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* x = std::get_if<float>(&a)) {
        // Comparing bits also tells 0.0 from -0.0, which == would treat as equal and so lose the
        // change of sign.
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

// _file is declared before _name, so it is initialised from `name` before that string is moved
// away.
PrefsStore::PrefsStore(FileSystem& files, std::string folder, std::string fileName, std::string name)
    : _file(files, std::move(folder), std::move(fileName), name), _name(std::move(name)) {}

PrefsStore::~PrefsStore() {
    // The writer has to be finished with _file before the members are destroyed.
    if (_writer != nullptr) {
        _writer->Settle(_file);
    }
}

// The pointer leads into _entries, so it is good only until that entry is erased or the store is
// loaded again.
const PrefsStore::Value* PrefsStore::Find(std::string_view key) {
    EnsureLoaded();
    const auto found = _entries.find(key);
    return found != _entries.end() ? &found->second : nullptr;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) {
    const Value* value = Find(key);
    const int* held = value != nullptr ? std::get_if<int>(value) : nullptr;
    return held != nullptr ? *held : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
    const Value* value = Find(key);
    const float* held = value != nullptr ? std::get_if<float>(value) : nullptr;
    return held != nullptr ? *held : defaultValue;
}

bool PrefsStore::GetBool(std::string_view key, bool defaultValue) {
    const Value* value = Find(key);
    const bool* held = value != nullptr ? std::get_if<bool>(value) : nullptr;
    return held != nullptr ? *held : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* value = Find(key);
    const std::string* held = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return held != nullptr ? *held : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

std::size_t PrefsStore::Count() {
    EnsureLoaded();
    return _entries.size();
}

void PrefsStore::Set(std::string_view key, Value value) {
    // Loading comes before the change; a later first load would clear _entries and lose the new
    // value.
    EnsureLoaded();
    const auto found = _entries.find(key);
    if (found == _entries.end()) {
        _entries.emplace(std::string(key), std::move(value));
    } else if (SameValue(found->second, value)) {
        return;
    } else {
        found->second = std::move(value);
    }
    _dirty = true;
}

void PrefsStore::DeleteKey(std::string_view key) {
    EnsureLoaded();
    const auto found = _entries.find(key);
    if (found != _entries.end()) {
        _entries.erase(found);
        _dirty = true;
    }
}

void PrefsStore::DeleteAll() {
    // Without the load, an untouched store would look empty here, stay clean and leave the old
    // entries in the file.
    EnsureLoaded();
    if (!_entries.empty()) {
        _entries.clear();
        _dirty = true;
    }
}

void PrefsStore::Load() {
    if (_writer != nullptr) {
        // What memory held is replaced, so a snapshot of it is not wanted either.
        _writer->Settle(_file);
        // Discards the outcome of the earlier write, so it cannot mark the freshly loaded entries
        // dirty.
        _writer->TakeResult(_file);
    }
    // Set before reading, so a file that yields nothing leaves an empty, loaded store and is not
    // read again on each access.
    _loaded = true;
    _dirty = false;
    _entries.clear();
    _file.Load([this](std::string_view payload) {
        std::optional<Entries> entries = DecodeEntries(payload);
        if (!entries) {
            // Returning false rejects this payload and leaves _entries untouched, because decoding
            // fills a separate map.
            return false;
        }
        _entries = std::move(*entries);
        return true;
    });
}

bool PrefsStore::NoteWrite(const std::optional<SaveFailure>& failure) {
    if (std::string warning = _file.TakeWarning(); !warning.empty()) {
        Log::Warning(warning);
    }
    if (failure) {
        ++_failedWrites;
        // Failure 1 waits 1 call, failure 3 waits 7, and failure 8 reaches the cap of 255.
        // Limiting the exponent to 16 keeps the shift within int however long the streak gets.
        _callsToWait = std::min((1 << std::min(_failedWrites, 16)) - 1, kMaxBackoffCalls);
        // insert reports true only for a step and error pair not yet seen in this streak, so
        // repeats stay silent.
        if (_loggedFailures.insert({failure->step, failure->error}).second) {
            Log::Error(_name + ": could not save '" + _file.Path() + "' (" +
                       std::string(ToString(failure->step)) + ": " + std::strerror(failure->error) +
                       "); the changes stay in memory and are written again later.");
        }
        return false;
    }
    if (_failedWrites > 0) {
        Log::Info(_name + ": saved '" + _file.Path() + "' after " + std::to_string(_failedWrites) +
                  (_failedWrites == 1 ? " failed attempt." : " failed attempts."));
        _failedWrites = 0;
        _callsToWait = 0;
        _loggedFailures.clear();
    }
    return true;
}

void PrefsStore::TakeWriteResult() {
    if (_writer == nullptr) {
        return;
    }
    if (const std::optional<SaveWriter::Result> result = _writer->TakeResult(_file)) {
        // Success does not clear _dirty, since entries may have changed after the snapshot was
        // taken.
        if (!NoteWrite(result->failure)) {
            _dirty = true;  // memory still holds it; written again after the back-off
        }
    }
}

void PrefsStore::HandSnapshot() {
    _writer->Hand(_file, EncodeEntries(_entries), ++_generation);
    // Cleared at hand-over, not on completion, so a Set made during the write marks the store
    // dirty for another snapshot.
    _dirty = false;
}

bool PrefsStore::Flush() {
    if (_writer != nullptr) {
        // Settling comes before taking the result, so a write that was in flight has its outcome
        // ready to be noted.
        if (_writer->Settle(_file)) {
            _dirty = true;  // the dropped snapshot is written below, from memory
        }
        TakeWriteResult();
    }
    if (!_dirty) {
        return true;
    }
    // Ignores _callsToWait: an explicit flush tries at once, and a failure leaves _dirty set.
    if (!NoteWrite(_file.Write(EncodeEntries(_entries)))) {
        return false;
    }
    _dirty = false;
    return true;
}

bool PrefsStore::FlushWhenDue() {
    TakeWriteResult();
    if (!_dirty) {
        // Clean memory is not enough with a writer, as the last snapshot may still be on its way
        // to disk.
        return _writer == nullptr || !_writer->IsBusy(_file);
    }
    // With _callsToWait at 1, this call uses it up and returns false; the next one tries to write.
    if (_callsToWait > 0) {
        --_callsToWait;
        return false;
    }
    if (_writer == nullptr) {
        return Flush();
    }
    HandSnapshot();
    return false;
}

void PrefsStore::FlushSoon() {
    TakeWriteResult();
    if (!_dirty) {
        return;
    }
    // Reset after TakeWriteResult, because a failure taken there sets a new wait.
    _callsToWait = 0;
    if (_writer == nullptr) {
        Flush();
    } else {
        HandSnapshot();
    }
}

// The single entry "a" = 1 takes 14 bytes: count 4, tag 1, key length 4, key 1, value 4. Map order
// makes equal entries encode to equal bytes.
std::string PrefsStore::EncodeEntries(const Entries& entries) {
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value)) {
            out += static_cast<char>(Tag::Int);
            PutText(out, key);
            PutU32(out, static_cast<std::uint32_t>(*i));
        } else if (const float* f = std::get_if<float>(&value)) {
            out += static_cast<char>(Tag::Float);
            PutText(out, key);
            PutU32(out, std::bit_cast<std::uint32_t>(*f));
        } else if (const bool* b = std::get_if<bool>(&value)) {
            out += static_cast<char>(Tag::Bool);
            PutText(out, key);
            out += static_cast<char>(*b ? 1 : 0);
        } else {
            out += static_cast<char>(Tag::String);
            PutText(out, key);
            PutText(out, std::get<std::string>(value));
        }
    }
    return out;
}

std::optional<PrefsStore::Entries> PrefsStore::DecodeEntries(std::string_view payload) {
    Reader in{payload};
    const std::uint32_t count = in.U32();
    Entries entries;
    // Stopping at the first failure keeps a huge false count from looping on after the bytes run
    // out.
    for (std::uint32_t n = 0; n < count && !in.failed; ++n) {
        // A read past the end gives 0, which matches no tag and falls to the default case.
        const auto tag = static_cast<Tag>(in.U8());
        std::string key = in.Text();
        Value value;
        switch (tag) {
            case Tag::Int:
                value = static_cast<int>(in.U32());
                break;
            case Tag::Float:
                value = std::bit_cast<float>(in.U32());
                break;
            case Tag::Bool: {
                const std::uint8_t b = in.U8();
                in.failed = in.failed || b > 1;
                value = b == 1;
                break;
            }
            case Tag::String:
                value = in.Text();
                break;
            default:
                in.failed = true;
                break;
        }
        if (!in.failed && !entries.emplace(std::move(key), std::move(value)).second) {
            in.failed = true;  // a repeated key
        }
    }
    // Leftover bytes mean the count and the content disagree, so the whole payload is refused
    // rather than partly used.
    if (in.failed || !in.rest.empty()) {
        return std::nullopt;
    }
    return entries;
}
