/*
 * Plays a whole dialogue in a scene built from content files, driving it only through the scene's
 * buttons. The fixture constructor registers the component types and loads the assets, and the
 * test then builds the scene, seeds two variables and clicks its way to the end. The test adds no
 * listeners of its own: what Recorder holds arrives through the event wiring of the scene. The
 * script's variables are read back from NoteStorage, which shows that the runner used the
 * component the scene assigned to it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/dialogue/DialogueUI.h"
#include "engine/dialogue/InMemoryVariableStorage.h"
#include "engine/dialogue/VariableStorageBehaviour.h"
#include "engine/dialogue/YarnRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "tests/support/BuildScene.h"
#include "tests/support/TestEngine.h"

namespace {

// A storage component as a game writes one, registered under its own name.
class NoteStorage : public Yarn::VariableStorageBehaviour {
public:
    // The three overrides forward to the public memory member, so values the script sets can be
    // read back through the component.
    Yarn::Value GetValue(std::string_view name) const override { return memory.GetValue(name); }
    void SetValue(std::string_view name, const Yarn::Value& value) override { memory.SetValue(name, value); }
    void ResetToDefaults() override { memory.ResetToDefaults(); }

    Yarn::InMemoryVariableStorage memory;
};

// What the line view's scene events reach: one entry per call, in order.
class Recorder : public Component {
public:
    void Note(std::string what) { events.push_back(std::move(what)); }
    void Line(std::string text) { events.push_back("line " + text); }
    void Command(std::string text) { events.push_back("command " + text); }

    std::vector<std::string> events;
};

// NoteStorage is registered with VariableStorageBehaviour as its base, since the runner's storage
// reference is expected to hold it. Recorder's three methods are registered by name because no C++
// code here connects them to an event.
void RegisterDialogueTestTypes(TypeRegistry& registry) {
    registry.Add<NoteStorage>(
        "NoteStorage", [](TypeBuilder<NoteStorage>& type) { type.Base<Yarn::VariableStorageBehaviour>(); });
    registry.Add<Recorder>("Recorder", [](TypeBuilder<Recorder>& type) {
        type.PACTUM_METHOD(Note).PACTUM_METHOD(Line).PACTUM_METHOD(Command);
    });
}

class DialogueSceneFromContent : public testing::Test {
protected:
    DialogueSceneFromContent() {
        // Both registrations and the content root come before LoadAll, so the types and the folder
        // are in place when the assets are read.
        engine.Module<TypeRegistry>().Use(&RegisterYarnTypes);
        engine.Module<TypeRegistry>().Use(&RegisterDialogueTestTypes);
        engine.Module<Resources>().SetContentRoot(PACTUM_FIXTURES_DIR "/dialogue");
        AssetLoader::LoadAll(engine);
    }

    Scene& LoadScene(const std::string& name) { return BuildSceneFile(engine, name); }

    // Invokes the button's click event directly, without pointer input. A failed ASSERT returns
    // from Click only, so the calling test carries on after it.
    static void Click(Scene& scene, const std::string& path) {
        GameObject* object = scene.Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Button>()->onClick.Invoke();
    }

    // Takes the option's object name, not its path: "Option 0" is looked up as "Options/Option
    // 0/Label". The option must exist, since the result of Find is used at once.
    static std::string Label(Scene& scene, const std::string& option) {
        return scene.Find("Options/" + option + "/Label")->GetComponent<Text>()->text();
    }

    TestEngine engine;
};

TEST_F(DialogueSceneFromContent, ADialogueSceneFromContentPlaysTheProgramOfItsAsset) {
    Scene& scene = LoadScene("Tavern");
    // Checked before the lookups, so that a scene that did not build properly is reported by its
    // own messages first.
    ASSERT_EQ(engine.Errors(), std::vector<std::string>{});
    auto* runner = scene.Find("Dialogue")->GetComponent<Yarn::DialogueRunner>();
    auto* storage = scene.Find("Dialogue")->GetComponent<NoteStorage>();
    auto* recorder = scene.Find("Recorder")->GetComponent<Recorder>();
    ASSERT_NE(runner, nullptr);
    // The references stored in the scene must point at the components on the same Dialogue object.
    EXPECT_EQ(runner->_variableStorage.Get(), storage);
    EXPECT_EQ(runner->_dialogueUI.Get(), scene.Find("Dialogue")->GetComponent<Yarn::DialogueUI>());
    EXPECT_FALSE(runner->IsDialogueRunning());
    // Set before the start click, because the first line already shows the name: "Welcome, Mara."
    storage->SetString("$name", "Mara");
    storage->SetNumber("$gold", 6);

    Click(scene, "Start Button");
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "line Barkeep: Welcome, Mara."}));
    Click(scene, "Continue Button");
    EXPECT_EQ(recorder->events.back(), "options");
    EXPECT_EQ(Label(scene, "Option 0"), "Order a drink");
    EXPECT_EQ(Label(scene, "Option 1"), "Ask about rumours");

    // Option 1 is "Ask about rumours". Its line needs a Continue click before the next options
    // replace the labels, and "Leave" then stands on Option 0.
    Click(scene, "Options/Option 1");
    Click(scene, "Continue Button");
    EXPECT_EQ(Label(scene, "Option 0"), "Leave");
    Click(scene, "Options/Option 0");
    Click(scene, "Continue Button");

    // Six clicks give these nine entries. The two commands take no click of their own: the
    // dialogue runs on through them to the next line or to the end.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{
                                    "start",
                                    "line Barkeep: Welcome, Mara.",
                                    "options",
                                    "command character_face Smirk",
                                    "line Barkeep: A stranger came by asking about a contract.",
                                    "options",
                                    "line Barkeep: Safe travels.",
                                    "command end_dialogue win",
                                    "end",
                                }));
    EXPECT_FALSE(runner->IsDialogueRunning());
    // The script's variables went to the scene's storage, not to the runner's own memory.
    EXPECT_EQ(storage->GetValue("$visits").AsString(), "1");
    EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
}

}  // namespace
