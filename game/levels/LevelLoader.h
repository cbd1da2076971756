#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scenes/AsyncOperation.h"

#include "game/variables/BoolReference.h"
#include "game/variables/IntReference.h"
#include "game/variables/IntVariable.h"
#include "game/variables/ReferenceBehaviour.h"

class BoolVariable;
class EventObject;
class FloatVariable;
class LevelList;
class SceneLoader;
class StartBonusLevel;

// Turns the current level number into the loaded level scene. Each level scene holds one, bound to
// the shared current-level variable; when the number changes, the loader of the level showing
// loads the new level's scene additively and, once that scene is activated, unloads the scene that
// holds the loader itself (so a loader must never sit in a scene that has to stay loaded).
//
// Level L plays entry (L - 1) mod n of the level scenes: after the last scene the list starts again.
// A number below 1 (a damaged save, or the count wrapped past the largest int) is read modulo 2^32,
// mapped into 1..n and written back with a warning, so play always shows a level.
// The scenes are those of the shared _levelList asset when it is set (the game's content names one
// list from every loader), else the loader's own _levelScenes. A level
// change is dropped, silently, while any loader's level load or any replaced scene's unload is
// running, and while this loader waits for _allowSceneActivation; the next change, or the next
// enable, tries again with the number then current.
//
// It reports the start of its level when it is created and the completion when scene wiring calls
// OnLevelCompleted (with _callAnalytics set). On level 1 with an onboarding loader set, its start
// step plays the opening dialogue through _bonusLevel and loads the onboarding scene 1.3 seconds
// after the first dialogue-completed event.
class LevelLoader : public ReferenceBehaviour<int, IntVariable, IntReference> {
public:
    static void Describe(TypeBuilder<LevelLoader>& type);
    // Serialized fields, after the inherited _reference (the current level number, 1-based).
    BoolVariable* _levelLoadedSinceGameLaunch = nullptr;
    BoolReference _allowSceneActivation;  // permission to start loading and to activate
    FloatVariable* _progress = nullptr;   // optional: load progress, 0 to 1
    std::vector<std::string> _levelScenes;
    std::vector<std::string> _randomLevelScenes;  // carried for content; no rule reads it
    LevelList* _levelList = nullptr;              // when set, its scenes replace _levelScenes
    Handle<SceneLoader> _onboarding;              // optional
    bool _callAnalytics = true;
    Handle<StartBonusLevel> _bonusLevel;
    EventObject* _dialogueCompleted = nullptr;

    // Run-time: set while this loader's load waits for permission to start.
    RoutineHandle _waitForSceneActivationRoutine;

    // The most recent level-scene load and replaced-scene unload of any loader (of the current
    // engine), or none. Never cleared: a finished one reads done.
    static std::shared_ptr<AsyncOperation> LoadSceneOperation();
    static std::shared_ptr<AsyncOperation> UnloadSceneOperation();

    // The level scenes in play order: the shared list's when _levelList is set, else _levelScenes.
    const std::vector<std::string>& LevelScenes() const;
    // The scene of a level number, or null for a number below 1 or an empty list.
    const std::string* SceneForLevel(int level) const;

    // Called by scene wiring when the level is complete; reports the number the reference holds now.
    void OnLevelCompleted();

    Routine LoadScene(std::string scene);
    Routine WaitForLoadOperation();
    Routine LoadOnboarding();

protected:
    void Awake() override;
    void Start() override;
    void OnValueChanged(int oldValue, int newValue) override;

private:
    void OnDialogueCompleted();
    void SetLevelLoaded();
    // Once: marks the level loaded and starts unloading this loader's own scene.
    void StartUnloadingOwnScene();

    bool _waitingForPermission = false;
    bool _unloadStarted = false;
};
