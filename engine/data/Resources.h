#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/EngineModule.h"
#include "engine/data/ContentJson.h"

class Engine;

// Loads files by path inside the content folder, and only there: a path is relative to content/
// ("scenes/Level1.json"), with '/' separators. An absolute path or one with a ".." part is refused
// with a log line, so content can never reach outside its folder.
//
// The content folder is "content" under the working directory unless the front end, a tool or a
// test sets another one before loading.
class Resources final : public EngineModule {
public:
    explicit Resources(Engine& engine);

    void SetContentRoot(std::string root) { _root = std::move(root); }
    const std::string& contentRoot() const { return _root; }

    // Whether `path` may be loaded (logs why not).
    bool IsAllowed(std::string_view path) const;
    bool Exists(std::string_view path) const;
    // The text of a file, or nothing (logged, with the reason) when the path is refused or the file
    // cannot be read: missing, permission denied, a folder, not a regular file (a FIFO is refused,
    // never waited on), or longer than kMaxContentFileBytes.
    std::optional<std::string> LoadText(std::string_view path) const;
    // The JSON of a file, or nothing (logged as "file: message" on a syntax error).
    std::optional<nlohmann::json> LoadJson(std::string_view path) const;
    // The files below `folder` whose names end with `extension`, recursively, sorted, as paths
    // relative to the content folder. A missing folder gives none; a folder that cannot be read, or
    // a file where a folder should be, is logged (and what could be read is still listed). Links
    // to folders are not followed, so a link cannot make the listing endless.
    std::vector<std::string> ListFiles(std::string_view folder, std::string_view extension) const;

private:
    std::string FullPath(std::string_view path) const;

    std::string _root = "content";
};
