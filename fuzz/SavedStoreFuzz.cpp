// Feeds arbitrary bytes to the saved-store readers: as a whole saved file (header and payload),
// as a payload of entries, and as the file a fresh store loads from disk. Whatever decodes must
// encode and decode again to the same entries. Any crash, hang, leak, sanitizer report or broken
// round trip is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/data/PrefsStore.h"
#include "engine/data/SavedFile.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/pactum-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return fs::path(pattern);
    }();
    return folder;
}

// Entries are compared by their encoding, so that float entries compare by their bits (NaN too).
void RoundTrip(std::string_view payload) {
    const std::optional<PrefsStore::Entries> entries = PrefsStore::DecodeEntries(payload);
    if (!entries) {
        return;
    }
    const std::string encoded = PrefsStore::EncodeEntries(*entries);
    const std::optional<PrefsStore::Entries> again = PrefsStore::DecodeEntries(encoded);
    if (!again || PrefsStore::EncodeEntries(*again) != encoded) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Log log;
    log.SetEcho(false);
    Log::Scope scope(log);

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    if (const std::optional<std::string_view> payload = SavedFile::Decode(bytes, problem)) {
        RoundTrip(*payload);
    }
    RoundTrip(bytes);

    // From disk: the bytes as the current file, wrapped in a valid header as the backup.
    const fs::path& folder = Folder();
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        fs::remove_all(entry.path(), ignored);
    }
    std::ofstream(folder / "saves.dat", std::ios::binary) << bytes;
    std::ofstream(folder / "saves.dat.bak", std::ios::binary) << SavedFile::Encode(bytes);
    PosixFileSystem files;
    PrefsStore store(files, folder.string(), "saves.dat", "SavePrefs");
    return store.Count() > 0 && store.GetInt("fuzz", 0) == 1 ? 0 : 0;  // reading is the point
}
