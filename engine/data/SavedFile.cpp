/*
 * Loads and saves one checksummed file with a backup beside it. A load tries the current file,
 * then the backup, and sorts each failure into missing, unreadable or damaged; that verdict
 * decides whether a file is set aside and whether later saves are refused. A save builds the whole
 * content in a temporary file and moves it into place by two renames, with an early return at the
 * first step that fails. The two halves depend on each other: the load's fallback to the backup
 * covers the moment between those renames.
 */
#include "engine/data/SavedFile.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StateHash.h"
#include "engine/data/FileSystem.h"
#include "engine/data/LittleEndian.h"

namespace {

// Its length of 8 bytes fixes the offsets 8, 12 and 16 that Decode() reads from.
constexpr std::string_view kMagic = "PACTUMSV";

std::string ErrorText(int error) {
    return std::strerror(error);
}

}  // namespace

std::string_view ToString(SaveStep step) {
    switch (step) {
        case SaveStep::MakeFolder:
            return "creating the folder";
        case SaveStep::Open:
            return "creating the temporary file";
        case SaveStep::Write:
            return "writing the temporary file";
        case SaveStep::Sync:
            return "syncing the temporary file";
        case SaveStep::Close:
            return "closing the temporary file";
        case SaveStep::KeepBackup:
            return "keeping the backup";
        case SaveStep::Rename:
            return "renaming the temporary file";
        case SaveStep::SyncFolder:
            return "syncing the folder";
        case SaveStep::Held:
            return "holding saves until the saved file can be read";
    }
    return "saving";
}

SavedFile::SavedFile(FileSystem& files, std::string folder, std::string name, std::string logName)
    : _files(files), _folder(std::move(folder)), _name(std::move(name)), _logName(std::move(logName)) {
    // SetAside() cuts the folder and one slash off a path by length, so the folder is kept without
    // trailing slashes: "data//" becomes "data". A lone "/" stays.
    while (_folder.size() > 1 && _folder.back() == '/') {
        _folder.pop_back();
    }
}

std::string SavedFile::Encode(std::string_view payload) {
    std::string bytes;
    bytes.reserve(kHeaderSize + payload.size());
    bytes += kMagic;
    AppendLittleEndian(bytes, kFormatVersion, 4);
    AppendLittleEndian(bytes, payload.size(), 4);
    AppendLittleEndian(bytes, Fnv1a64(payload), 8);
    bytes += payload;
    return bytes;
}

std::optional<std::string_view> SavedFile::Decode(std::string_view bytes, std::string& problem) {
    if (bytes.size() < kHeaderSize) {
        problem = "truncated: " + std::to_string(bytes.size()) + " bytes, shorter than its header";
        return std::nullopt;
    }
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        problem = "it is not a saved-data file";
        return std::nullopt;
    }
    // Checked before the length and the checksum, since their places in the header are known only
    // for this version.
    const std::uint64_t version = ReadLittleEndian(bytes, 8, 4);
    if (version != kFormatVersion) {
        problem = "format version " + std::to_string(version) + " is not one this build reads";
        return std::nullopt;
    }
    // The size must match exactly. With a length field of 100, 124 bytes are expected: 120 bytes
    // count as truncated, 130 as 6 bytes too long.
    const std::uint64_t expected = kHeaderSize + ReadLittleEndian(bytes, 12, 4);
    if (bytes.size() != expected) {
        problem =
            bytes.size() < expected
                ? "truncated: " + std::to_string(bytes.size()) + " of " + std::to_string(expected) + " bytes"
                : std::to_string(bytes.size() - expected) + " bytes longer than its header says";
        return std::nullopt;
    }
    // A view into `bytes`, not a copy: it is valid only while the caller keeps that buffer
    // unchanged.
    const std::string_view payload = bytes.substr(kHeaderSize);
    if (Fnv1a64(payload) != ReadLittleEndian(bytes, 16, 8)) {
        problem = "its checksum does not match";
        return std::nullopt;
    }
    return payload;
}

// Reads and decodes one file and hands its payload to `read`. Only Unreadable sets _readError,
// which Load() uses to decide whether to hold saves; Missing leaves both it and `problem` alone.
SavedFile::Found SavedFile::Try(const std::string& path, const PayloadReader& read, std::string& problem) {
    try {
        std::string bytes;
        if (const int error = _files.ReadAll(path, kMaxFileBytes, bytes); error != 0) {
            if (error == ENOENT) {
                return Found::Missing;
            }
            problem = DescribeReadError(error, kMaxFileBytes);
            _readError = error;
            return Found::Unreadable;
        }
        const std::optional<std::string_view> payload = Decode(bytes, problem);
        if (!payload) {
            return Found::Damaged;
        }
        if (!read(*payload)) {
            problem = "its entries could not be read";
            return Found::Damaged;
        }
        return Found::Read;
    } catch (const std::exception& error) {
        // Out of memory, most likely: trouble of this run, not of the file.
        problem = std::string("reading it failed: ") + error.what();
        // An exception carries no errno, so a nonzero one is put in its place; with 0, Load()
        // would not hold saves and the next one could replace an intact file.
        _readError = EIO;
        return Found::Unreadable;
    }
}

// The first free "<file>.corrupt-<n>", so that earlier damaged files are kept too.
std::string SavedFile::SetAside(const std::string& path) {
    for (int n = 1;; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        if (_files.Exists(aside)) {
            continue;
        }
        // A failed rename leaves the damaged file in place, and the empty result makes Load() say
        // so in its log line.
        if (const int error = _files.Rename(path, aside); error != 0) {
            return {};
        }
        return aside.substr(_folder.size() + 1);
    }
}

bool SavedFile::Load(const PayloadReader& read) {
    struct Trouble {
        std::string path;
        std::string problem;
        bool damaged = false;
    };
    std::vector<Trouble> troubles;
    const std::string current = Path();
    const std::string backup = BackupPath();
    // Cleared so that an error from an earlier load cannot hold saves after this one.
    _readError = 0;

    std::string problem;
    Found found = Try(current, read, problem);
    const Found currentFound = found;
    // The backup lies in the same folder and would fail the same way, so it is not tried.
    if (found == Found::Unreadable && _readError == ENOTDIR) {
        // The data folder (or a folder above it) is a file: one line says so, not one per file.
        _heldError = ENOTDIR;
        Log::Error(_logName + ": the data folder '" + _folder +
                   "' is not a folder (a file stands in its path); started from defaults, and nothing "
                   "is saved until it is one.");
        return false;
    }
    bool fromBackup = false;
    if (found == Found::Damaged || found == Found::Unreadable) {
        troubles.push_back({current, problem, found == Found::Damaged});
    }
    // A missing current file also leads here, though it adds no trouble to report.
    if (found != Found::Read) {
        found = Try(backup, read, problem);
        fromBackup = found == Found::Read;
        if (found == Found::Damaged || found == Found::Unreadable) {
            troubles.push_back({backup, problem, found == Found::Damaged});
        }
    }
    const bool loaded = currentFound == Found::Read || fromBackup;
    // Held only if nothing was loaded and a file was unreadable. A damaged current file with no
    // backup gives 0, so saving goes on; a missing current file with a backup that fails with
    // EACCES gives EACCES.
    _heldError = !loaded && _readError != 0 ? _readError : 0;

    const char* next = fromBackup   ? "loaded the backup"
                       : _heldError ? "started from defaults, and nothing is saved until it can be read"
                                    : "started from defaults";
    // Reported only now because each line also says what was loaded in the end. Setting a damaged
    // current file aside also protects the backup: the next save finds no current file to rename
    // over it.
    for (const Trouble& file : troubles) {
        if (file.damaged) {
            const std::string aside = SetAside(file.path);
            const std::string kept = aside.empty() ? "could not set it aside" : "kept it as '" + aside + "'";
            Log::Error(_logName + ": '" + file.path + "' is damaged (" + file.problem + "); " + kept +
                       " and " + next + ".");
        } else {
            Log::Error(_logName + ": '" + file.path + "' could not be read (" + file.problem +
                       "); left it as it is and " + next + ".");
        }
    }
    if (fromBackup && currentFound == Found::Missing) {
        // What a crash between the two renames of a save leaves behind.
        Log::Warning(_logName + ": '" + current + "' is missing; loaded the backup.");
    }
    return loaded;
}

int SavedFile::MakeFolders() {
    // An existing folder is not enough while entries wait for their sync; those must be finished
    // first.
    if (_unsyncedFolders.empty() && _files.Exists(_folder)) {
        return 0;
    }
    // Each component in turn, so that only folders on the way to ours are created, with our mode.
    for (std::size_t slash = _folder.find('/', 1);; slash = _folder.find('/', slash + 1)) {
        // The search starts at index 1 to skip a leading slash: "/a/b" gives "/a", then "/a/b"
        // when no further slash is found.
        std::string prefix = _folder.substr(0, slash);
        const int error = _files.MakeFolder(prefix);
        if (error == 0) {
            _unsyncedFolders.push_back(std::move(prefix));
        } else if (error != EEXIST) {
            return error;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // A new folder survives a power cut only once its parent's entry is synced; until then every
    // save tries again, so a failure here fails the save like any other sync.
    while (!_unsyncedFolders.empty()) {
        const std::string& folder = _unsyncedFolders.front();
        const std::size_t slash = folder.rfind('/');
        // "/a/b" gives "/a", "/a" gives "/", and a relative "a" gives ".".
        const std::string parent = slash == 0                   ? "/"
                                   : slash == std::string::npos ? "."
                                                                : folder.substr(0, slash);
        if (const int error = _files.SyncFolder(parent); error != 0) {
            return error;
        }
        // Removed only after its sync worked, so a failure leaves this folder and the later ones
        // queued for the next save.
        _unsyncedFolders.erase(_unsyncedFolders.begin());
    }
    return 0;
}

// Cleans up after a step that fails before the temporary file is in place. Pass -1 when no
// descriptor is open, also after a failed close, so that it is not closed twice.
SaveFailure SavedFile::Abandon(SaveStep step, int error, int descriptor) {
    if (descriptor >= 0) {
        _files.Close(descriptor);  // its result no longer matters: the save has failed
    }
    _files.Remove(Path() + ".tmp");
    return {step, error};
}

std::optional<SaveFailure> SavedFile::Write(std::string_view payload) {
    std::optional<SaveFailure> failure = WriteWithoutLog(payload);
    if (!_warning.empty()) {
        Log::Warning(TakeWarning());
    }
    return failure;
}

std::optional<SaveFailure> SavedFile::WriteWithoutLog(std::string_view payload) {
    if (_heldError != 0) {
        return SaveFailure{SaveStep::Held, _heldError};
    }
    // The header counts too: the largest payload is 16777216 - 24 = 16777192 bytes.
    if (kHeaderSize + payload.size() > kMaxFileBytes) {
        return SaveFailure{SaveStep::Write, EFBIG};
    }
    if (const int error = MakeFolders(); error != 0) {
        return SaveFailure{SaveStep::MakeFolder, error};
    }
    const std::string current = Path();
    const std::string temporary = current + ".tmp";
    _files.Remove(temporary);  // left by a crash, if any

    int descriptor = -1;
    if (const int error = _files.CreateNew(temporary, descriptor); error != 0) {
        return Abandon(SaveStep::Open, error, -1);
    }
    const std::string bytes = Encode(payload);
    for (std::size_t done = 0; done < bytes.size();) {
        const std::ptrdiff_t written = _files.Write(descriptor, bytes.data() + done, bytes.size() - done);
        // Interrupted before anything was written: the same range is tried again, as `done` has
        // not moved.
        if (written < 0 && -written == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that makes no progress would loop for ever: count it as a full disk.
            return Abandon(SaveStep::Write, written < 0 ? static_cast<int>(-written) : ENOSPC, descriptor);
        }
        // Short writes continue where they stopped: if 60 of 100 bytes were taken, the next call
        // offers the last 40.
        done += static_cast<std::size_t>(written);
    }
    // Must come before the renames, or a power cut could leave the saved name pointing at content
    // that never reached the disk.
    if (const int error = _files.Sync(descriptor); error != 0) {
        return Abandon(SaveStep::Sync, error, descriptor);
    }
    if (const int error = _files.Close(descriptor); error != 0) {
        return Abandon(SaveStep::Close, error, -1);
    }
    // ENOENT is normal: the first save has no current file, and neither has one after a load set
    // it aside. An existing backup then stays as it is.
    if (const int error = _files.Rename(current, BackupPath()); error != 0 && error != ENOENT) {
        // A folder at the backup's place (or at the current file's) cannot take part in the
        // rotation; blocking every save for it would lose more than saving without a backup.
        if (error != EISDIR && error != ENOTDIR && error != ENOTEMPTY && error != EEXIST) {
            return Abandon(SaveStep::KeepBackup, error, -1);
        }
        if (!_warnedNoBackup) {
            _warnedNoBackup = true;
            _warning = _logName + ": could not keep '" + BackupPath() + "' (" + ErrorText(error) +
                       "); saving without a backup generation.";
        }
    }
    // If this fails after the rotation, the previous content is under the backup name, where
    // Load() finds it.
    if (const int error = _files.Rename(temporary, current); error != 0) {
        return Abandon(SaveStep::Rename, error, -1);
    }
    if (const int error = _files.SyncFolder(_folder); error != 0) {
        // No Abandon() here: the temporary file already has the saved name. The save still counts
        // as failed, because the renames may not survive a power cut.
        return SaveFailure{SaveStep::SyncFolder, error};
    }
    return std::nullopt;
}
