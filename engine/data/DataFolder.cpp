/*
 * Chooses the saved-data folder from environment values by plain string work, and manages
 * temporary folders that last as long as their object. DataFolder gathers the inputs and
 * ResolveDataFolder applies the rule to them, so the rule can run without touching the
 * environment.
 */
#include "engine/data/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"

namespace {

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// "/a/b//" -> "/a/b"; "/" stays "/".
std::string WithoutTrailingSlashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    return std::string(path);
}

// The base must not be empty, because back() is called on it; callers pass an absolute path or at
// least ".".
std::string Join(std::string_view base, std::string_view name) {
    std::string folder = WithoutTrailingSlashes(base);
    if (folder.back() != '/') {
        folder += '/';
    }
    folder += name;
    return folder;
}

std::string CurrentDirectory() {
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return ".";
        }
        // ERANGE means the path did not fit, so the buffer doubles (256, 512, ...) and getcwd is
        // tried again.
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace

std::string ResolveDataFolder(const char* xdgDataHome, const char* home, std::string_view currentDirectory) {
    if (IsAbsolute(xdgDataHome)) {
        return Join(xdgDataHome, "pactum");
    }
    if (IsAbsolute(home)) {
        return Join(Join(home, ".local/share"), "pactum");
    }
    std::string fallback =
        Join(currentDirectory.empty() ? std::string_view(".") : currentDirectory, ".pactum-data");
    Log::Error("DataFolder: HOME is not set to an absolute path, so saved data goes to '" + fallback + "'.");
    return fallback;
}

std::string DataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The current directory is looked up only when the fallback will need it.
    if (IsAbsolute(xdg) || IsAbsolute(home)) {
        return ResolveDataFolder(xdg, home, {});
    }
    return ResolveDataFolder(xdg, home, CurrentDirectory());
}

ScratchDataFolder::ScratchDataFolder(std::string_view prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(IsAbsolute(base) ? base : "/tmp") + "/" + std::string(prefix) + "-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real name only after success; on
    // failure _path stays empty and the destructor removes nothing.
    if (::mkdtemp(pattern.data()) != nullptr) {
        _path = pattern;
    }
}

ScratchDataFolder::~ScratchDataFolder() {
    if (!_path.empty()) {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
}
