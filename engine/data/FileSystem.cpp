/*
 * Wraps POSIX file calls so that failures come back as errno values instead of through the global
 * errno. The PosixFileSystem methods make single calls and leave retries and the order of a save
 * to their caller. ReadRegularFile and WriteWholeFile are complete operations: each opens its own
 * descriptor, loops over partial transfers and closes the descriptor on every path.
 * DescribeReadError turns the read errors into phrases for messages.
 */
#include "engine/data/FileSystem.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int PosixFileSystem::CreateNew(const std::string& path, int& descriptor) {
    // 0600: saved data is the user's own.
    descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // On failure the descriptor is -1 and there is nothing to close.
    return descriptor < 0 ? errno : 0;
}

std::ptrdiff_t PosixFileSystem::Write(int descriptor, const char* data, std::size_t size) {
    const ssize_t written = ::write(descriptor, data, size);
    // One signed result carries both outcomes: 100 of 300 bytes written returns 100, and the
    // caller continues from there; a full disk returns -ENOSPC.
    return written < 0 ? -errno : written;
}

int PosixFileSystem::Sync(int descriptor) {
    return ::fsync(descriptor) != 0 ? errno : 0;
}

int PosixFileSystem::Close(int descriptor) {
    return ::close(descriptor) != 0 ? errno : 0;
}

int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int PosixFileSystem::SyncFolder(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    // The result is taken before the close below, which could overwrite errno.
    int result = ::fsync(descriptor) != 0 ? errno : 0;
    // Some file systems cannot sync a folder at all; their renames are as durable as they get.
    if (result == EINVAL || result == ENOTSUP) {
        result = 0;
    }
    ::close(descriptor);
    return result;
}

int PosixFileSystem::Remove(const std::string& path) {
    return ::unlink(path.c_str()) != 0 ? errno : 0;
}

int PosixFileSystem::MakeFolder(const std::string& path) {
    // 0700, as the XDG rules ask for the folders they describe.
    return ::mkdir(path.c_str(), 0700) != 0 ? errno : 0;
}

int PosixFileSystem::ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    return ReadRegularFile(path, maxBytes, bytes);
}

bool PosixFileSystem::Exists(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link whose target is gone counts as not existing here, while
    // ReadAll reports ENOLINK for it.
    return ::stat(path.c_str(), &info) == 0;
}

int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    bytes.clear();
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        // Saved first because the lstat below may change errno.
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            return ENOLINK;  // the name is there, what it points to is not
        }
        return error;
    }
    // Shared exit for failures after the open. The error is passed by value, so callers' errno is
    // read before close can change it. shrink_to_fit asks for the reserved memory back too.
    const auto fail = [&](int error) {
        ::close(descriptor);
        bytes.clear();
        bytes.shrink_to_fit();
        return error;
    };
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return fail(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return fail(EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(EINVAL);
    }
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return fail(EFBIG);
    }
    // The size from fstat only sets the reservation; the loop reads until end of file, whatever
    // the length turns out to be.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(errno);
        }
        if (count == 0) {
            break;
        }
        // bytes never grows past maxBytes, so this subtraction cannot wrap, while adding the sizes
        // could. With a limit of 20000 and 16384 bytes held, 3616 more fit and 3617 give EFBIG.
        if (static_cast<std::size_t>(count) > maxBytes - bytes.size()) {
            return fail(EFBIG);
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return 0;
}

std::string DescribeReadError(int error, std::size_t maxBytes) {
    switch (error) {
        case ENOENT:
            return "there is no such file";
        case EACCES:
            return "permission denied";
        case EISDIR:
            return "it is a folder, not a file";
        case EINVAL:
            return "it is not a regular file";
        case ENOLINK:
            return "it is a link to a file that is not there";
        case EFBIG:
            return "it is larger than the limit of " + std::to_string(maxBytes) + " bytes";
        default:
            return std::strerror(error);
    }
}

int WriteWholeFile(const std::string& path, std::string_view bytes) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (descriptor < 0) {
        return errno;
    }
    struct stat info {};
    // When fstat fails this is false as well, so the sync and the removal below are skipped. A
    // device such as /dev/full is therefore never unlinked.
    const bool regular = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t count = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (count < 0) {
            // An interrupted write leaves both error and done unchanged, so the loop tries the
            // same bytes again.
            error = errno == EINTR ? 0 : errno;
        } else if (count == 0) {
            // No progress without an error would otherwise repeat forever.
            error = EIO;
        } else {
            done += static_cast<std::size_t>(count);
        }
    }
    // A full disk may only show when the data reaches it.
    if (error == 0 && regular && ::fsync(descriptor) != 0) {
        error = errno;
    }
    // The close runs whatever happened before, but its error counts only when nothing failed
    // earlier, so the first cause is the one returned.
    if (::close(descriptor) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0 && regular) {
        ::unlink(path.c_str());
    }
    return error;
}
