/*
 * Runs the hand-over from a button click to the dialogue scene as one timed routine. OnClick lets
 * a single run through, and StartDialogue then raises the fade, waits, fills the shared variables,
 * waits again and requests the load. The variables are written before the load so that the
 * dialogue scene finds its program and character there. The load's callback lowers the fade again.
 */
#include "game/levels/StartBonusLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Waits.h"

#include "game/scenes/SceneLoader.h"
#include "game/scenes/SceneUnloader.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/YarnProgramVariable.h"
#include "game/world/CharacterViewVariable.h"

namespace {

constexpr float kFadeInSeconds = 0.5f;
constexpr float kHandOverSeconds = 1.0f;

}  // namespace

std::size_t StartBonusLevel::EntryForLevel(int level, std::size_t count) {
    if (count <= 1) {
        return 0;
    }
    // Signed 64-bit arithmetic keeps the remainder negative for low levels and the subtraction
    // free of overflow. With 3 entries, level 4 gives 3 % 3 = 0, and level 0 gives -1, raised to
    // 2.
    const long long n = static_cast<long long>(count);
    const long long remainder = (static_cast<long long>(level) - 1) % n;
    return static_cast<std::size_t>(remainder < 0 ? remainder + n : remainder);
}

void StartBonusLevel::OnClick() {
    if (_clicked) {
        return;
    }
    // Set before the routine starts, so further clicks during its 1.5 seconds of waits are
    // ignored.
    _clicked = true;
    StartRoutine(*this, StartDialogue());
}

Routine StartBonusLevel::StartDialogue() {
    // EntryForLevel returns 0 even for a count of 0, so an empty list must stop here before it is
    // indexed.
    if (_bonusLevels.empty()) {
        Log::Error(
            "StartBonusLevel: '" + gameObject().Name() + "' has no bonus levels to start; nothing happens",
            this);
        co_return;
    }
    // A copy, chosen before the level number is advanced below, so this run plays the entry of the
    // level just finished.
    const BonusLevel entry =
        _bonusLevels[EntryForLevel(Required(_levelIndex, "_levelIndex").Value(), _bonusLevels.size())];
    Required(_bonusLevelFade, "_bonusLevelFade").SetValue(true);
    co_await WaitForSeconds(kFadeInSeconds);

    Required(_currentCharacterViewPrefab, "_currentCharacterViewPrefab").SetValue(entry.CharacterPrefab());
    Required(_currentYarnProgram, "_currentYarnProgram").SetValue(entry.YarnProgram());
    if (_unloaderSelf) {
        _levelIndex->Add(1);
    }
    co_await WaitForSeconds(kHandOverSeconds);

    // The fade is an asset, so the callback outlives this scene when it unloads itself below.
    BoolVariable* fade = _bonusLevelFade;
    _dialogueSceneLoader->Load(SceneLoader::Callback([fade](AsyncOperation&) { fade->SetValue(false); }));
    if (_unloaderSelf) {
        _unloaderSelf->UnloadScene();
    }
}

void StartBonusLevel::Describe(TypeBuilder<StartBonusLevel>& type) {
    type.PACTUM_FIELD(_bonusLevels)
        .PACTUM_FIELD(_levelIndex)
        .PACTUM_FIELD(_bonusLevelFade)
        .PACTUM_FIELD(_currentYarnProgram)
        .PACTUM_FIELD(_currentCharacterViewPrefab)
        .PACTUM_FIELD(_dialogueSceneLoader)
        .PACTUM_FIELD(_unloaderSelf)
        .PACTUM_METHOD(OnClick);
}
