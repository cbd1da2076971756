/*
 * Describes the dialogue asset, the two base types and the two components to a TypeRegistry,
 * giving each registered field and method a string name. The strings are separate from the C++
 * identifiers, so renaming a member does not rename what the registry knows it by.
 */
#include "engine/dialogue/DialogueRegistration.h"

#include "engine/data/TypeRegistry.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/dialogue/DialogueUI.h"
#include "engine/dialogue/DialogueViewBase.h"
#include "engine/dialogue/VariableStorageBehaviour.h"
#include "engine/dialogue/YarnProgram.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRegistration.h"

void RegisterYarnTypes(TypeRegistry& registry) {
    using namespace Yarn;
    registry.Use(&RegisterUiTypes);

    // The runner's `_yarnPrograms` points at assets of this type.
    registry.RegisterAsset<YarnProgram>("YarnProgram").Field("_script", &YarnProgram::_script);

    // Abstract bases: a game's storage or view is found through a field of the base's type.
    registry.RegisterType<VariableStorageBehaviour>("VariableStorageBehaviour");
    registry.RegisterType<DialogueViewBase>("DialogueViewBase");

    // StartDialogue is overloaded, so the cast picks the version without parameters, which starts
    // at `_startNode`. DialogueRunner::Describe lists the same fields and methods, and the
    // runner's copy constructor copies the same four fields; a new setting belongs in all three
    // places.
    registry.RegisterComponent<DialogueRunner>("DialogueRunner")
        .Field("_startNode", &DialogueRunner::_startNode)
        .Field("_variableStorage", &DialogueRunner::_variableStorage)
        .Field("_dialogueUI", &DialogueRunner::_dialogueUI)
        .Field("_yarnPrograms", &DialogueRunner::_yarnPrograms)
        .Method("StartDialogue", static_cast<void (DialogueRunner::*)()>(&DialogueRunner::StartDialogue))
        .Method("Stop", &DialogueRunner::Stop)
        .Method("Clear", &DialogueRunner::Clear);

    registry.RegisterComponent<DialogueUI>("DialogueUI")
        .Base<DialogueViewBase>()
        .Field("_textSpeed", &DialogueUI::_textSpeed)
        .Field("_autoContinueSeconds", &DialogueUI::_autoContinueSeconds)
        .Field("_optionButtons", &DialogueUI::_optionButtons)
        .Field("onLineUpdate", &DialogueUI::onLineUpdate)
        .Field("onLineFinishDisplaying", &DialogueUI::onLineFinishDisplaying)
        .Field("onLineEnd", &DialogueUI::onLineEnd)
        .Field("onDialogueStart", &DialogueUI::onDialogueStart)
        .Field("onDialogueEnd", &DialogueUI::onDialogueEnd)
        .Field("onOptionsStart", &DialogueUI::onOptionsStart)
        .Field("onOptionsEnd", &DialogueUI::onOptionsEnd)
        .Field("onCommand", &DialogueUI::onCommand)
        .Method("MarkLineComplete", &DialogueUI::MarkLineComplete);
}
