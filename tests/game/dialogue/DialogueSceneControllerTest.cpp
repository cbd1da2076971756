/*
 * Checks how a dialogue scene closes when a script gives the `end_dialogue` command. The fixture
 * writes two scenes, the dialogue with its controller and the interface which that controller
 * loads, while the runner and the character stay in the test's own scene. `Open` brings both
 * scenes in and confirms the starting state; a script command then starts the closing, and frames
 * are stepped to watch it. The tests follow the screen fade, the loaded scenes, the running flag,
 * the camera priority and the character's success mark.
 */
#include "game/dialogue/DialogueSceneController.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/data/Asset.h"

#include "game/GameRegistration.h"
#include "game/variables/BoolVariable.h"
#include "game/world/CharacterViewVariable.h"
#include "game/world/InteractableCharacter.h"
#include "game/world/InteractableCharacterVariable.h"

#include "tests/game/dialogue/DialogueTestScene.h"
#include "tests/game/levels/LevelFlowContent.h"
#include "tests/support/TestEngine.h"

namespace {

// A dialogue scene of its own with the controller, its interface scene and the transition camera;
// the runner and the character the dialogue is about live in the test's scene.
class DialogueSceneControllerTest : public testing::Test {
protected:
    DialogueSceneControllerTest() {
        // Registers the game's types so that the scene text below can create components by type
        // name.
        _engine.Module<TypeRegistry>().Use(&RegisterGameTypes);
        AssetDatabase& assets = _engine.Module<AssetDatabase>();
        // The names given to these assets are the ones the fields in the scene text refer to, so a
        // rename has to be made in both places.
        _running = &assets.Create<BoolVariable>("DialogueIsRunning");
        _fade = &assets.Create<BoolVariable>("ScreenFade");
        _current = &assets.Create<InteractableCharacterVariable>("CurrentCharacter");
        assets.Create<CharacterViewVariable>("CurrentView");
        GameObject& characterObject = _engine.Create("Character");
        characterObject.SetActive(false);  // waiting in the level while its dialogue runs
        _character = characterObject.AddComponent<InteractableCharacter>();
        _current->SetValue(_character);

        _content.WriteScene("DialogueUI", R"([{"name": "Chat"}])");
        // The fields refer to objects and assets by name. "Controller" names its own object, where
        // the loader and unloader sit as sibling components.
        _content.WriteScene("Dialogue", R"([
            {"name": "Controller", "components": [
                {"type": "DialogueSceneController", "fields": {
                    "_dialogueRunner": "Runner Dialogue", "_uiSceneLoader": "Controller",
                    "_sceneUnloaderSelf": "Controller", "_dialogueIsRunning": "DialogueIsRunning",
                    "_transitionCamera": "Transition", "_activeCharacter": "CurrentCharacter",
                    "_currentCharacterViewPrefab": "CurrentView", "_screenFadeActive": "ScreenFade"}},
                {"type": "SceneLoader", "fields": {"_sceneName": "DialogueUI"}},
                {"type": "SceneUnloader"}]},
            {"name": "Transition", "components": [{"type": "VirtualCamera", "fields": {"_priority": 0}}]}])");
    }

    // Looks the camera up afresh on each call because it goes away with its scene; the result is
    // null when the scene, the object or the component is not there.
    VirtualCamera* TransitionCamera() const {
        Scene* scene = _content.scenes.GetSceneByName("Dialogue");
        GameObject* object = scene != nullptr ? scene->Find("Transition") : nullptr;
        return object != nullptr ? object->GetComponent<VirtualCamera>() : nullptr;
    }

    void Open() {
        // The dialogue scene is loaded directly, while the interface scene has to arrive by the
        // controller's own doing during the frames that follow.
        _content.LoadNow("Dialogue");
        ASSERT_NE(TransitionCamera(), nullptr);
        _engine.StepFrames(3);                         // the interface scene comes in
        EXPECT_EQ(TransitionCamera()->Priority(), 0);  // it was live for the first frame only
        ASSERT_TRUE(_content.IsLoaded("DialogueUI"));
        ASSERT_TRUE(_running->Value());
    }

    TestEngine _engine;
    LevelFlowContent _content{_engine};
    DialogueTestScene _dialogue{_engine};
    BoolVariable* _running = nullptr;
    BoolVariable* _fade = nullptr;
    InteractableCharacterVariable* _current = nullptr;
    Handle<InteractableCharacter> _character;
};

TEST_F(DialogueSceneControllerTest, AWinIsRecordedAtOnceThenTheSceneFadesAtPointFourAndUnloadsAtPointNine) {
    Open();
    _dialogue.Play("<<end_dialogue win>>");
    // No frame has been stepped since the command, so the mark must be set while the command is
    // handled and not at the end of the closing.
    EXPECT_TRUE(_character->DialogueSuccess());        // before the closing has begun
    EXPECT_EQ(TransitionCamera()->Priority(), 10000);  // the view heads back to the transition camera
    std::vector<std::string> timeline;
    bool fade = false;
    bool dialogueLoaded = true;
    bool running = true;
    // Seventy frames run past the last expected change at frame 54, so a late or repeated change
    // would also land in the timeline.
    for (int frame = 1; frame <= 70; ++frame) {
        _engine.StepFrames(1);
        const std::string at = std::to_string(frame) + ": ";
        // Notes a value only when it differs from the last one seen. Changes in the same frame are
        // listed in the order of these checks: fade, scene, running.
        if (_fade->Value() != fade) {
            fade = _fade->Value();
            timeline.push_back(at + (fade ? "fade on" : "fade off"));
        }
        if (_content.IsLoaded("Dialogue") != dialogueLoaded) {
            dialogueLoaded = !dialogueLoaded;
            timeline.push_back(at + "dialogue scene gone");
        }
        if (_running->Value() != running) {
            running = _running->Value();
            timeline.push_back(at + "not running");
        }
    }
    EXPECT_FALSE(_content.IsLoaded("DialogueUI"));
    // 0.4 s is frame 24 and 0.9 s frame 54; the unload asked for then finishes in that frame.
    EXPECT_EQ(timeline, (std::vector<std::string>{"24: fade on", "54: fade off", "54: dialogue scene gone",
                                                  "54: not running"}));
}

TEST_F(DialogueSceneControllerTest, OnlyWinAndLoseCloseTheSceneAndOnlyWinMarksTheCharacter) {
    // The rows share one fixture and build on each other. The first leaves both scenes loaded, the
    // second takes away just the interface, and the last closes everything.
    const struct {
        const char* command;
        bool interfaceStays;
        bool closes;
    } rows[] = {
        {"<<end_dialogue>>", true, false},  // an authoring slip: ignored
        {"<<end_dialogue draw>>", false, false},
        {"<<end_dialogue lose>>", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        // Opens the dialogue for the first row; the rows after it find the scene still loaded,
        // because neither of the first two commands closes it.
        if (!_content.IsLoaded("Dialogue")) {
            Open();
        }
        // The "draw" row removes the interface but not the dialogue, so the interface is put back
        // before "lose" to show that this command removes it too.
        if (!_content.IsLoaded("DialogueUI")) {
            _content.LoadNow("DialogueUI");
        }
        _dialogue.Play(row.command);
        // Longer than the 54 frames a closing takes, so a scene that is still loaded afterwards
        // was not closing.
        _engine.StepFrames(70);
        EXPECT_EQ(_content.IsLoaded("DialogueUI"), row.interfaceStays);
        EXPECT_EQ(_content.IsLoaded("Dialogue"), !row.closes);
        // The running flag follows the dialogue scene and not the interface: after "draw" the
        // interface is gone but the flag is still true.
        EXPECT_EQ(_running->Value(), !row.closes);
        EXPECT_FALSE(_character->DialogueSuccess());
    }
    EXPECT_EQ(_engine.Errors(), std::vector<std::string>{});
}

}  // namespace
