#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// The few file-system calls the saved stores make, behind an interface so that tests can cut a
// save at any step (a short write, a failed fsync or close, a crash before or after the rename)
// and check what a fresh load finds afterwards.
//
// Calls return 0 on success or an errno value (Write: the byte count, or minus an errno value).
// They are thin: no retries, no loops; the callers decide what a failure means. Paths are plain
// POSIX paths; descriptors are POSIX descriptors.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // A new file opened for writing, failing with EEXIST when `path` exists (O_CREAT | O_EXCL).
    virtual int CreateNew(const std::string& path, int& descriptor) = 0;
    // May write fewer bytes than asked (a short write), or fail with EINTR.
    virtual std::ptrdiff_t Write(int descriptor, const char* data, std::size_t size) = 0;
    virtual int Sync(int descriptor) = 0;
    // Releases the descriptor even when it fails: it must not be closed again.
    virtual int Close(int descriptor) = 0;
    // Replaces `to` atomically when it exists.
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    // Makes the folder's entries (the renames in it) durable.
    virtual int SyncFolder(const std::string& folder) = 0;
    virtual int Remove(const std::string& path) = 0;
    // One folder (not its parents); EEXIST when it exists.
    virtual int MakeFolder(const std::string& path) = 0;
    // The whole file into `bytes`, as ReadRegularFile reads it (below).
    virtual int ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes) = 0;
    virtual bool Exists(const std::string& path) = 0;
};

// The real thing, on POSIX calls.
class PosixFileSystem : public FileSystem {
public:
    int CreateNew(const std::string& path, int& descriptor) override;
    std::ptrdiff_t Write(int descriptor, const char* data, std::size_t size) override;
    int Sync(int descriptor) override;
    int Close(int descriptor) override;
    int Rename(const std::string& from, const std::string& to) override;
    int SyncFolder(const std::string& folder) override;
    int Remove(const std::string& path) override;
    int MakeFolder(const std::string& path) override;
    int ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes) override;
    bool Exists(const std::string& path) override;
};

// Reads a whole regular file of at most `maxBytes` bytes into `bytes`; 0 or an errno value:
//   ENOENT  no such file;                EACCES  permission denied (and other open errors as is);
//   EISDIR  a folder stands there;       EINVAL  not a regular file (a FIFO, a device, a socket);
//   ENOLINK a symbolic link to nothing (its target moved, or lives on a drive not mounted now: not
//           the same as no file, since what it pointed to may come back);
//   EFBIG   longer than `maxBytes` (checked before reading and again while reading, so a file
//           that grows or a link to an endless device never fills memory).
// The file is opened without blocking, so a FIFO in place of a file cannot hang the caller, and
// the checks are made on the opened descriptor, so the file cannot be swapped between them.
// `bytes` is left empty on failure.
int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// A phrase for a ReadRegularFile error: "it is a folder, not a file", "permission denied".
std::string DescribeReadError(int error, std::size_t maxBytes);

// Writes `bytes` to `path` (created 0644, or emptied first), checking every write and the close; 0
// or an errno value (ENOSPC for a full disk or /dev/full, EISDIR for a folder in the way). For a
// file that is not worth a backup generation (a screenshot, the window's placement). It opens without
// blocking, so a FIFO with no reader fails at once (ENXIO) instead of hanging the caller; a regular
// file left half-written by a failure is removed, so no truncated file passes for a written one.
int WriteWholeFile(const std::string& path, std::string_view bytes);
