#pragma once

#include <string>

class Engine;

// The dialogue preview: one script played in the game's dialogue scene with one character's look,
// without walking to anyone. The script may live anywhere (a writer's draft); it is compiled as a
// program asset of its own, `PreviewDialogue`, handed to the dialogue scene through the same shared
// variables a character uses, and the persistent and dialogue scenes are loaded.
struct DialoguePreviewOptions {
    std::string script;     // the script's file, as given on the command line
    std::string startNode;  // empty: Start
    // The character whose look the close-up shows (its `<Name>View` prefab); empty: the one named
    // like the script (Baker.yarn: Baker), else none.
    std::string character;
};

// Readies the engine's content for the preview (call after the content is loaded, before the first
// frame). False, with a sentence in `error`, when the script cannot be read or has errors, the start
// node or the character does not exist (with the closest name), or the content has no dialogue scene.
bool StartDialoguePreview(Engine& engine, const DialoguePreviewOptions& options, std::string& error);

// The asset the preview plays.
inline constexpr const char* kPreviewProgramAsset = "PreviewDialogue";
