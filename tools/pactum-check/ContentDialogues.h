#pragma once

#include <string>
#include <vector>

// Every dialogue script of the content folder, compiled on its own as its program asset compiles it
// at start of play, and checked by the dialogue rules against the commands the content declares
// (dialogue/commands.json) and the words the content gives each script (its speaker's faces and
// triggers, the dialogue scene's camera states). Each entry is one line,
// "file:line:col: error: message" or "...: warning: message".
struct DialogueReport {
    std::vector<std::string> scripts;  // content paths of the scripts checked
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};
DialogueReport CheckContentDialogues(const std::string& root);
