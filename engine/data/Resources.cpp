#include "engine/data/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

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
    if (path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':')) {
        return refuse("paths are relative to the content folder, not absolute");
    }
    std::size_t start = 0;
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

bool Resources::Exists(std::string_view path) const {
    std::error_code error;
    return IsAllowed(path) && fs::is_regular_file(FullPath(path), error);
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    if (!IsAllowed(path)) {
        return std::nullopt;
    }
    std::ifstream file(FullPath(path), std::ios::binary);
    if (!file) {
        Log::Error("Resources: " + std::string(path) +
                   ": cannot be read (no such file in the content folder)");
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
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
    if (!folder.empty() && !IsAllowed(folder)) {
        return files;
    }
    std::error_code error;
    const fs::path base(_root);
    const fs::path start = folder.empty() ? base : base / fs::path(std::string(folder));
    if (!fs::is_directory(start, error)) {
        return files;
    }
    for (fs::recursive_directory_iterator it(start, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) {
            continue;
        }
        std::string relative = it->path().lexically_relative(base).generic_string();
        if (relative.size() >= extension.size() &&
            relative.compare(relative.size() - extension.size(), extension.size(), extension) == 0) {
            files.push_back(std::move(relative));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<nlohmann::json> ParseContentJson(std::string_view text, std::string_view file) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        // what() reads "[json.exception.parse_error.101] parse error at line 2, column 5: ...".
        std::string message = error.what();
        if (const std::size_t close = message.find("] "); close != std::string::npos) {
            message.erase(0, close + 2);
        }
        Log::Error("Data: " + std::string(file) + ": invalid JSON: " + message);
        return std::nullopt;
    }
}
