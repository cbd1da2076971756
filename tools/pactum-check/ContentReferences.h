#pragma once

#include <string>
#include <vector>

class Engine;

// The references content writes as plain strings, which loading alone does not resolve: scene
// names (level lists, scene loaders, required scenes) and paths of files in the content folder
// (dialogue scripts, sprite images). Also which scenes, prefabs and other files nothing names.
//
// Runs after the content has been loaded into `engine` (its content folder set), reading the same
// files again as JSON.
struct ReferenceReport {
    std::vector<std::string> problems;  // "file: object path: Type.field: message"
    std::vector<std::string> unused;    // "file: message"
};
ReferenceReport CheckContentReferences(Engine& engine);
