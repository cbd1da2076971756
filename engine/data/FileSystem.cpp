#include "engine/data/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int PosixFileSystem::CreateNew(const std::string& path, int& descriptor) {
    // 0600: saved data is the user's own.
    descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return descriptor < 0 ? errno : 0;
}

std::ptrdiff_t PosixFileSystem::Write(int descriptor, const char* data, std::size_t size) {
    const ssize_t written = ::write(descriptor, data, size);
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

int PosixFileSystem::ReadAll(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    char buffer[16384];
    int result = 0;
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            result = errno;
            break;
        }
        if (count == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return result;
}

bool PosixFileSystem::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}
