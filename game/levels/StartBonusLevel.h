#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"

#include "game/levels/BonusLevel.h"

class BoolVariable;
class CharacterViewVariable;
class IntVariable;
class SceneLoader;
class SceneUnloader;
class YarnProgramVariable;

// Starts a dialogue without a character to walk to: a button of a bonus level calls OnClick, and
// the first level's loader calls it for the opening dialogue. It picks one of _bonusLevels by the
// current level number, hands its program and character template to the dialogue scene through
// the shared variables, and loads the dialogue scene under a fade. With _unloaderSelf set (a bonus
// level scene) it also advances the level number and unloads its own scene.
//
// It works once per component: the first OnClick starts the dialogue, later ones are ignored.
// _bonusLevels needs at least one entry; _unloaderSelf is optional, every other field is required.
class StartBonusLevel : public Component {
public:
    static void Describe(TypeBuilder<StartBonusLevel>& type);
    // Serialized fields.
    std::vector<BonusLevel> _bonusLevels;
    IntVariable* _levelIndex = nullptr;  // the current level number, 1-based
    BoolVariable* _bonusLevelFade = nullptr;
    YarnProgramVariable* _currentYarnProgram = nullptr;
    CharacterViewVariable* _currentCharacterViewPrefab = nullptr;
    Handle<SceneLoader> _dialogueSceneLoader;
    Handle<SceneUnloader> _unloaderSelf;

    // Run-time: the start has been requested; never cleared.
    bool _clicked = false;

    void OnClick();

    // Which entry of `count` a level plays: entry 0 with one entry, else (level - 1) mod count,
    // taken as a non-negative remainder so that a level number below 1 still picks an entry.
    static std::size_t EntryForLevel(int level, std::size_t count);

private:
    Routine StartDialogue();
};
