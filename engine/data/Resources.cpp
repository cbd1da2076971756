/*
 * Gives access to files by a path relative to the content root. Paths from callers pass IsAllowed
 * before they are joined to the root, and LoadJson builds on LoadText, so refusals and read errors
 * are logged in one place. ListFiles walks the folders itself and returns paths in the form that
 * LoadText takes.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/FileSystem.h"

namespace fs = std::filesystem;

Resources::Resources(Engine& /*engine*/) {}

bool Resources::IsAllowed(std::string_view path) const {
    const auto refuse = [&](const char* why) {
        Log::Error("Resources: refused '" + std::string(path) + "': " + why);
        return false;
    };
    if (path.empty()) {
        return refuse("the path is empty");
    }
    // The colon test catches drive prefixes such as "C:/a" and "C:a".
    if (path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':')) {
        return refuse("paths are relative to the content folder, not absolute");
    }
    std::size_t start = 0;
    // Compares whole parts, split at either slash: "a/../b" gives "a" and then "..", which is
    // refused, while "a..b" is one part and passes. The last part sets start to size + 1, which
    // ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (path.substr(start, end - start) == "..") {
            return refuse("paths may not leave the content folder with '..'");
        }
        start = end + 1;
    }
    return true;
}

std::string Resources::FullPath(std::string_view path) const {
    return _root + "/" + std::string(path);
}

// A folder gives false, and so does a failed query, since the error_code overload does not throw
// for it. A refused path is still logged.
bool Resources::Exists(std::string_view path) const {
    std::error_code error;
    return IsAllowed(path) && fs::is_regular_file(FullPath(path), error);
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    if (!IsAllowed(path)) {
        return std::nullopt;
    }
    std::string text;
    if (const int error = ReadRegularFile(FullPath(path), kMaxContentFileBytes, text); error != 0) {
        Log::Error("Resources: " + std::string(path) + ": cannot be read (" +
                   (error == ENOENT ? std::string("no such file in the content folder")
                                    : DescribeReadError(error, kMaxContentFileBytes)) +
                   ")");
        return std::nullopt;
    }
    return text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
    std::optional<std::string> text = LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    return ParseContentJson(*text, path);
}

std::vector<std::string> Resources::ListFiles(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> files;
    // An empty folder means the content root itself, which IsAllowed would refuse as an empty
    // path.
    if (!folder.empty() && !IsAllowed(folder)) {
        return files;
    }
    const fs::path base(_root);
    const fs::path start = folder.empty() ? base : base / fs::path(std::string(folder));
    const auto failed = [&](const std::error_code& error, const fs::path& where) {
        Log::Error("Resources: could not list '" + where.generic_string() + "' (" + error.message() +
                   "); its files are left out");
    };
    std::error_code error;
    const fs::file_status status = fs::status(start, error);
    // Tested before the error code, because a missing path may set that too and would then be
    // logged as a failure.
    if (status.type() == fs::file_type::not_found) {
        return files;
    }
    if (error) {
        failed(error, start);
        return files;
    }
    if (!fs::is_directory(status)) {
        Log::Error("Resources: '" + start.generic_string() +
                   "' is not a folder; no files are listed from it");
        return files;
    }
    // One folder at a time from a list rather than recursion, so that a folder that cannot be read
    // is reported and skipped while the rest is still listed.
    std::vector<fs::path> folders{start};
    while (!folders.empty()) {
        const fs::path current = std::move(folders.back());
        folders.pop_back();
        // Opening and advancing share one error code; either failing ends this folder's loop, and
        // the report below clears it for the next folder.
        fs::directory_iterator it(current, error);
        for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
            std::error_code kind;
            // Looks at the link itself, so a link to a folder is not descended into. The
            // is_regular_file test below does follow links, so a link to a file is listed.
            const fs::file_status entry = it->symlink_status(kind);
            if (fs::is_directory(entry)) {
                folders.push_back(it->path());
                continue;
            }
            if (!it->is_regular_file(kind)) {
                continue;
            }
            // Relative to the root, not to the folder asked for: listing "scenes" gives
            // "scenes/Level1.json". The size test keeps the subtraction from wrapping when the
            // path is shorter than the extension.
            std::string relative = it->path().lexically_relative(base).generic_string();
            if (relative.size() >= extension.size() &&
                relative.compare(relative.size() - extension.size(), extension.size(), extension) == 0) {
                files.push_back(std::move(relative));
            }
        }
        if (error) {
            failed(error, current);
            error.clear();
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}
