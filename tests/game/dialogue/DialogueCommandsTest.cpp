/*
 * Plays small scripts and checks what their commands do to the game: objective text, faces and
 * triggers on a close-up's animator, and integer and string variables. Listener components attach
 * their handlers to whichever runner a shared variable currently holds, while the set commands are
 * declared once and find their component through the object named in the script. A command nobody
 * handles appears in the dialogue view's transcript as "unanswered", so an empty transcript means
 * that every command found a handler, even one that ignored its words. Fixtures wire components
 * while their object is inactive and then activate it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/data/Asset.h"
#include "engine/dialogue/ObjectCommands.h"
#include "engine/ui/Text.h"

#include "game/dialogue/SetCharacterFaceCommandListener.h"
#include "game/dialogue/SetObjectiveTextCommandListener.h"
#include "game/dialogue/TriggerCharacterAnimatorCommandListener.h"
#include "game/dialogue/YarnAnimationController.h"
#include "game/dialogue/YarnCommandSetInt.h"
#include "game/dialogue/YarnCommandSetString.h"
#include "game/variables/IntVariable.h"
#include "game/variables/StringVariable.h"
#include "game/world/CharacterView.h"
#include "game/world/CharacterViewController.h"

#include "tests/game/dialogue/DialogueTestScene.h"
#include "tests/support/TestEngine.h"

namespace {

// A close-up whose animator has a base layer that also knows "FaceHappy", and a face layer.
AnimatorDefinition CloseUpDefinition() {
    AnimatorDefinition definition;
    // "FaceHappy" exists on both layers on purpose: a face played on the wrong layer would find a
    // state there and change the base layer, which the face test checks.
    definition.layers.push_back({"Base", {{"Idle"}, {"FaceHappy"}}, {}});
    definition.layers.push_back({"Faces", {{"FaceNeutral"}, {"FaceHappy"}, {"FaceAngry"}}, {}});
    definition.parameters.push_back({"Wave", AnimatorDefinition::ParameterType::Trigger});
    definition.parameters.push_back({"Bow", AnimatorDefinition::ParameterType::Trigger});
    return definition;
}

class DialogueCommandsTest : public testing::Test {
protected:
    DialogueCommandsTest() {
        GameObject& closeUp = _engine.Create("CloseUp");
        auto& view = closeUp.AddComponent<CharacterView>();
        _animator = closeUp.AddComponent<Animator>(CloseUpDefinition());
        view._animator = _animator;
        auto& controller = _engine.Create("ViewController").AddComponent<CharacterViewController>();
        // The listeners reach the animator through the controller's current view, so this link has
        // to be in place for faces and triggers to have a target.
        controller._currentInstance = view;

        GameObject& listeners = _engine.Create("Listeners");
        listeners.SetActive(false);
        _face = listeners.AddComponent<SetCharacterFaceCommandListener>();
        _face->_characterViewController = controller;
        _trigger = listeners.AddComponent<TriggerCharacterAnimatorCommandListener>();
        _trigger->_characterViewController = controller;
        _objective = listeners.AddComponent<SetObjectiveTextCommandListener>();
        _objective->_text = _engine.Create("Objective").AddComponent<Text>();
        // The three listeners share a base class that holds the runner field, so one loop can wire
        // them all.
        for (DialogueCommandListener* listener : {static_cast<DialogueCommandListener*>(_face.Get()),
                                                  static_cast<DialogueCommandListener*>(_trigger.Get()),
                                                  static_cast<DialogueCommandListener*>(_objective.Get())}) {
            // Points at the variable and not at a runner, which lets a test publish another runner
            // later and have the listeners follow.
            listener->_dialogueRunner = &_dialogue.runnerVariable;
        }
        // The listeners start work here, with each reference they use already set.
        listeners.SetActive(true);
    }

    std::string Objective() const { return _objective->_text->text(); }

    TestEngine _engine;
    DialogueTestScene _dialogue{_engine};
    Handle<Animator> _animator;
    Handle<SetCharacterFaceCommandListener> _face;
    Handle<TriggerCharacterAnimatorCommandListener> _trigger;
    Handle<SetObjectiveTextCommandListener> _objective;
};

TEST_F(DialogueCommandsTest, TheObjectiveShowsTheWordsJoinedBySingleSpaces) {
    // The order of the rows matters: the last one expects "Sign" because the row before it left
    // that text on display.
    const struct {
        const char* command;
        const char* shown;
    } rows[] = {
        {"<<set_objective Find the key>>", "Find the key"},
        {"<<set_objective Sign>>", "Sign"},
        {"<<set_objective>>", "Sign"},  // no words: an authoring slip, ignored
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        _dialogue.Play(row.command);
        EXPECT_EQ(Objective(), row.shown);
    }
    EXPECT_EQ(_dialogue.view.transcript, std::vector<std::string>{});
}

TEST_F(DialogueCommandsTest, FacesPlayOnTheFaceLayerAndTriggersAreSetOnTheCloseUp) {
    // Covers extra words and missing words together. "Happy" becomes the state "FaceHappy" and
    // "Wave" the trigger, the words after them are ignored, and the last command has no word, so
    // it changes nothing and logs no warning.
    _dialogue.Play("<<character_face Happy and more>>\n<<animate_character Wave extra>>\n<<character_face>>");
    EXPECT_TRUE(_animator->GetCurrentAnimatorStateInfo(1).IsName("FaceHappy"));
    EXPECT_TRUE(_animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // the base layer stays
    EXPECT_TRUE(_animator->IsTriggerSet("Wave"));
    EXPECT_EQ(_engine.Warnings(), std::vector<std::string>{});
}

TEST_F(DialogueCommandsTest, AListenerAnswersOnlyWhileEnabledAndOnlyTheRunnerPublishedNow) {
    _face->SetEnabled(false);
    _dialogue.Play("<<character_face Angry>>");
    // With the listener disabled its handler is gone from the runner, so the command falls through
    // to the view.
    EXPECT_EQ(_dialogue.view.transcript, std::vector<std::string>{"unanswered character_face Angry"});
    _face->SetEnabled(true);
    _dialogue.Play("<<character_face Angry>>");
    EXPECT_TRUE(_animator->GetCurrentAnimatorStateInfo(1).IsName("FaceAngry"));

    // Publishing another runner moves every handler to it.
    DialogueTestScene other(_engine, "Other");
    _dialogue.runnerVariable.SetValue(Handle<Yarn::DialogueRunner>(other.runner));
    other.runner.Add(CompileForTest(Node("<<set_objective On B>>")));
    other.runner.StartDialogue();
    // The first runner still holds the script played earlier, so it is stopped and cleared before
    // a new one is added.
    _dialogue.runner.Stop();
    _dialogue.runner.Clear();
    _dialogue.runner.Add(CompileForTest(Node("<<set_objective On A>>")));
    _dialogue.runner.StartDialogue();
    // The first runner ran last, so "On B" can remain only if its command no longer reached the
    // listener. The transcript below confirms that it went unanswered.
    EXPECT_EQ(Objective(), "On B");
    EXPECT_EQ(_dialogue.view.transcript,
              (std::vector<std::string>{"unanswered character_face Angry", "unanswered set_objective On A"}));
    EXPECT_EQ(_engine.Errors(), std::vector<std::string>{});
}

TEST_F(DialogueCommandsTest, AnAnimationControllerNeedsExactlyOneWordAndDetachesOnlyWhenDestroyed) {
    GameObject& object = _engine.Create("Bell");
    object.SetActive(false);
    auto& bell = object.AddComponent<YarnAnimationController>();
    bell._reference._variable = &_dialogue.runnerVariable;
    bell._animator = _animator;
    bell._commandHandlerName = "ring";
    object.SetActive(true);

    // Two words and no word are both refused, so neither trigger is set. The handler still counts
    // as having answered, which is why the final transcript holds just one line.
    _dialogue.Play("<<ring Wave Bow>>\n<<ring>>");
    EXPECT_FALSE(_animator->IsTriggerSet("Wave"));
    EXPECT_FALSE(_animator->IsTriggerSet("Bow"));

    bell.SetEnabled(false);  // still attached
    _dialogue.Play("<<ring Bow>>");
    EXPECT_TRUE(_animator->IsTriggerSet("Bow"));

    Destroy(object);
    // Runs a frame after the destroy call, before the script is played again.
    _engine.Step(TestEngine::kStep);
    _dialogue.Play("<<ring Bow>>");
    // "Bow" is still set from the earlier command, so the trigger could not show whether the
    // handler is gone; the unanswered line does.
    EXPECT_EQ(_dialogue.view.transcript, std::vector<std::string>{"unanswered ring Bow"});
}

TEST_F(DialogueCommandsTest, SetIntAndSetStringWriteTheirVariablesOnTheNamedObjectAndLogTheWords) {
    Yarn::ObjectCommands& commands = _engine.Module<Yarn::ObjectCommands>();
    // Ties a command name to a method of a component type. In the script, the first word after the
    // name picks the object whose component is called, here "Wallet".
    commands.Declare<YarnCommandSetInt, &YarnCommandSetInt::SetInt>("set_int");
    commands.Declare<YarnCommandSetString, &YarnCommandSetString::SetString>("set_string");
    // The asset names matter, since the log lines and the warning below refer to the variables by
    // them.
    auto& coins = _engine.Module<AssetDatabase>().Create<IntVariable>("Coins");
    auto& motto = _engine.Module<AssetDatabase>().Create<StringVariable>("Motto");
    GameObject& wallet = _engine.Create("Wallet");
    wallet.AddComponent<YarnCommandSetInt>()._stringVariable = &coins;
    wallet.AddComponent<YarnCommandSetString>()._stringVariable = &motto;

    // The extra spaces around -12 are deliberate: they reach the log unchanged but do not stop the
    // number from being read. "lots" and the missing value both leave Coins at -12, though only
    // "lots" brings a warning.
    _dialogue.Play(
        "<<set_int Wallet  -12 >>\n<<set_string Wallet a b>>\n<<set_int Wallet lots>>\n<<set_int Wallet>>");
    EXPECT_EQ(coins.Value(), -12);
    EXPECT_EQ(motto.Value(), "a b");
    std::vector<std::string> infos;
    for (const LogEntry& entry : Log::Current().Entries()) {
        // `rfind` with position 0 can match only at the start, so this keeps the info lines that
        // begin with "Setting " and drops other logging.
        if (entry.level == LogLevel::Info && entry.message.rfind("Setting ", 0) == 0) {
            infos.push_back(entry.message);
        }
    }
    // The double space in the first line is the separator followed by the space that belongs to
    // the value. A line is logged for each command, even when its value is then rejected.
    EXPECT_EQ(infos, (std::vector<std::string>{"Setting Coins to  -12 ", "Setting Motto to a b ",
                                               "Setting Coins to lots ", "Setting Coins to "}));
    EXPECT_EQ(_engine.Warnings(),
              std::vector<std::string>{"set_int: 'lots' is not a whole number; Coins keeps -12"});
    EXPECT_EQ(_dialogue.view.transcript, std::vector<std::string>{});
}

}  // namespace
