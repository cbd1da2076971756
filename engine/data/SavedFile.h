#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class FileSystem;

// The steps of a save, in order; a failed save names the one that failed.
enum class SaveStep : std::uint8_t {
    MakeFolder,  // the data folder and its parents, their entries synced when new
    Open,        // a new temporary file beside the saved one
    Write,       // the whole file, through short writes
    Sync,        // fsync of the temporary file
    Close,       // close of the temporary file
    KeepBackup,  // the previous file becomes the backup
    Rename,      // the temporary file replaces the saved one
    SyncFolder,  // fsync of the folder, so the renames survive a power cut
    Held,        // not tried: the last load could not read a file that may still be intact
};
std::string_view ToString(SaveStep step);

struct SaveFailure {
    SaveStep step = SaveStep::Open;
    int error = 0;  // errno value
};

// One saved file with a backup generation, written so that a crash or power cut at any moment
// leaves either the previous or the new content loadable, never a mix.
//
// On disk, in `folder`:
//   <name>               the current generation
//   <name>.bak           the generation before it
//   <name>.tmp           a save in progress (left only by a crash; removed by the next save)
//   <name>.corrupt-<n>   a damaged file set aside by a load, kept for inspection
// A file is a 24-byte header, then the payload. Header, little-endian:
//   0  8 bytes  magic "PACTUMSV"
//   8  u32      format version (1)
//   12 u32      payload length in bytes
//   16 u64      FNV-1a 64 of the payload (it detects every single-byte change)
//
// A save writes the temporary file (looping over short writes), fsyncs and closes it checking
// both, renames the current file to the backup, renames the temporary file over the current
// one and fsyncs the folder. A failure at any step fails the whole save: the temporary file is
// removed and the caller writes again later from memory, into a new temporary file, never
// retrying an fsync or close on the same descriptor (after a failed fsync the kernel may have
// dropped the dirty pages, so a second fsync that succeeds proves nothing).
//
// One process uses a data folder at a time.
class SavedFile {
public:
    static constexpr std::uint32_t kFormatVersion = 1;
    static constexpr std::size_t kHeaderSize = 24;
    // The largest file read or written; a save that would be larger fails (EFBIG) rather than
    // write what the next load would refuse.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // `logName` starts the log lines ("SavePrefs").
    SavedFile(FileSystem& files, std::string folder, std::string name, std::string logName);

    const std::string& Folder() const { return _folder; }
    std::string Path() const { return _folder + "/" + _name; }
    std::string BackupPath() const { return Path() + ".bak"; }

    // Reads one payload into the caller's state; false means the payload is not understood.
    // It must leave the caller's state as it was when it returns false.
    using PayloadReader = std::function<bool(std::string_view payload)>;

    // Reads the current file, else the backup, into `read`. Returns false when neither was read:
    // the caller starts from defaults.
    //
    // Only a file whose bytes were read and do not decode (bad header, checksum or payload) is
    // damage: it is renamed to <file>.corrupt-<n>, with one error line saying what happened next.
    // A file that cannot be read (permission denied, a folder or a FIFO in its place, larger than
    // kMaxFileBytes, an I/O error, an exception while reading) is left where it is, untouched,
    // with one error line: it may well be intact, and the trouble may go away.
    //
    // When no file was read but one of them could not be read, saving is held (Write fails with
    // SaveStep::Held) until a later Load reads a file or finds none: writing defaults would push
    // the unread file out of the two generations kept. When the backup was read in place of an
    // unreadable current file, saving goes on: the next save keeps that current file as the
    // backup and writes what was read from the backup as the new current, so both survive.
    // Never throws.
    bool Load(const PayloadReader& read);
    bool SavesHeld() const { return _heldError != 0; }

    // Saves `payload` as the new current generation; nothing on success.
    std::optional<SaveFailure> Write(std::string_view payload);
    // The same for a save writer thread: it logs nothing, and the warning line it has (once:
    // "could not keep the backup") waits in TakeWarning() for the owner's thread to log.
    std::optional<SaveFailure> WriteWithoutLog(std::string_view payload);
    std::string TakeWarning() { return std::exchange(_warning, std::string()); }

    // The file bytes for a payload, and back; Decode gives the payload or, on failure, nothing and
    // the reason in `problem` (a phrase: "its checksum does not match").
    static std::string Encode(std::string_view payload);
    static std::optional<std::string_view> Decode(std::string_view bytes, std::string& problem);

private:
    enum class Found : std::uint8_t { Missing, Unreadable, Damaged, Read };
    Found Try(const std::string& path, const PayloadReader& read, std::string& problem);
    std::string SetAside(const std::string& path);
    int MakeFolders();
    SaveFailure Abandon(SaveStep step, int error, int descriptor);

    FileSystem& _files;
    std::string _folder;
    std::string _name;
    std::string _logName;
    std::vector<std::string> _unsyncedFolders;  // made by a save, their entries not yet synced
    int _heldError = 0;                         // why saving is held (errno), 0 when it is not
    bool _warnedNoBackup = false;
    std::string _warning;  // for the owner's log, see TakeWarning
    int _readError = 0;    // the last read error of the load in progress
};
