#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CommandDeclarations.h"

// What a content folder says about its dialogue scripts, read from its JSON files without starting
// the game:
// - who speaks each script: every scene or prefab entry that pairs a `_yarnProgram` (a YarnProgram
//   asset, whose `_script` is the script) with a look (`_characterViewPrefab` or `_characterPrefab`,
//   a prefab with a CharacterView or an Animator); a null look keeps the close-up the dialogue scene
//   shows by default (the prefab copy its CharacterViewController starts with);
// - the words a script's commands may use there: the faces (the close-up animator's states
//   "Face<name>" on layer 1, which character_face plays), the triggers (its Trigger parameters),
//   and the camera states (the states of the animator that drives the state-driven camera of a
//   CameraController), lower case as the camera command reads them;
// - the script variables the game itself reads (a VariableListener's `_key`).
struct DialogueContent {
    // Content paths ("dialogue/Baker.yarn") of every script in the folder.
    std::vector<std::string> scripts;
    // Per script path: the word sources its commands are checked against. A script spoken by
    // several characters gets the words every one of them has; one nobody speaks has no faces or
    // triggers to check against.
    std::map<std::string, WordSources, std::less<>> words;
    std::set<std::string, std::less<>> variablesReadByGame;

    const WordSources& WordsFor(const std::string& script) const;
};

// A file's bytes read as the game reads content (never more than a content file may hold, never
// waiting on a FIFO), or nothing when it cannot be read.
std::optional<std::string> ReadContentFile(const std::string& path);

// Reads the content folder at `root` (a folder with assets/, prefabs/, scenes/ and dialogue/).
DialogueContent ReadDialogueContent(const std::string& root);

// The content folder a script lies in: the nearest folder above it named content that has an
// assets/ or scenes/ folder, or an empty string.
std::string FindContentRoot(const std::string& script);
