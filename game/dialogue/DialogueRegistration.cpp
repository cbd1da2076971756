/*
 * Makes the dialogue types known to a type registry under the names that content files use, and
 * declares two object commands on the current engine. RegisterDialogueTypes is the single entry
 * point and calls one helper for each group of related types. A type left out of these helpers
 * cannot be named by content through this registration, even if its class compiles and describes
 * its fields.
 */
#include "game/dialogue/DialogueRegistration.h"

#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/core/Engine.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeRegistry.h"
#include "engine/dialogue/ObjectCommands.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "game/dialogue/ChatMessageView.h"
#include "game/dialogue/ChatParser.h"
#include "game/dialogue/CustomVariableStorage.h"
#include "game/dialogue/DevilPosition.h"
#include "game/dialogue/DevilPositionsController.h"
#include "game/dialogue/DialogueEvilMeter.h"
#include "game/dialogue/DialogueEvilMeterDooberCommandListener.h"
#include "game/dialogue/DialogueEvilMeterDooberSpawner.h"
#include "game/dialogue/DialogueSceneController.h"
#include "game/dialogue/DrawingController.h"
#include "game/dialogue/PlaySoundCommandListener.h"
#include "game/dialogue/SetCharacterFaceCommandListener.h"
#include "game/dialogue/SetObjectiveTextCommandListener.h"
#include "game/dialogue/SignContractCommandListener.h"
#include "game/dialogue/TriggerCharacterAnimatorCommandListener.h"
#include "game/dialogue/VariableListener.h"
#include "game/dialogue/YarnAnimationController.h"
#include "game/dialogue/YarnCommandSetInt.h"
#include "game/dialogue/YarnCommandSetString.h"
#include "game/dialogue/YarnProgramSwitcher.h"
#include "game/scenes/SceneLoader.h"
#include "game/scenes/SceneUnloader.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/DialogueRunnerVariable.h"
#include "game/variables/EventObject.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/StringVariable.h"
#include "game/variables/YarnProgramVariable.h"
#include "game/world/CharacterViewController.h"
#include "game/world/CharacterViewVariable.h"
#include "game/world/InteractableCharacterVariable.h"

namespace {

void RegisterProgramTypes(TypeRegistry& registry) {
    // The string is what content files contain, so it has to stay the same when a C++ class is
    // renamed, or the files that use it must change too.
    registry.Add<YarnProgramVariable>("YarnProgramVariable");
    // The runner is a scene object, which an asset cannot name: content sets only the reset flag.
    registry.Add<DialogueRunnerVariable>("DialogueRunnerVariable");
    registry.Add<YarnProgramReference>("YarnProgramReference");
    registry.Add<DialogueRunnerReference>("DialogueRunnerReference");
    registry.Add<DialogueSceneController>("DialogueSceneController");
    registry.Add<YarnProgramSwitcher>("YarnProgramSwitcher");
}

// The storage describes no fields of its own, but it still needs an entry here so that content can
// name it.
void RegisterVariableStorageTypes(TypeRegistry& registry) {
    registry.Add<CustomVariableStorage>("CustomVariableStorage");
    registry.Add<VariableListener>("VariableListener");
}

// Only concrete classes are listed. DialogueCommandListener and DialogueBlockingCommandListener
// have pure virtual methods, so no object of them can be created and content has no use for their
// names.
void RegisterCommandTypes(TypeRegistry& registry) {
    registry.Add<SetCharacterFaceCommandListener>("SetCharacterFaceCommandListener");
    registry.Add<TriggerCharacterAnimatorCommandListener>("TriggerCharacterAnimatorCommandListener");
    registry.Add<SetObjectiveTextCommandListener>("SetObjectiveTextCommandListener");
    registry.Add<PlaySoundCommandListener>("PlaySoundCommandListener");
    registry.Add<YarnAnimationController>("YarnAnimationController");
    registry.Add<YarnCommandSetInt>("YarnCommandSetInt");
    registry.Add<YarnCommandSetString>("YarnCommandSetString");
    // The object commands are the engine's: declared on the engine whose registry this is, which
    // is the current one while registration runs.
    if (Engine* engine = Engine::Current()) {
        // Without a current engine only the declarations are skipped; the types above are
        // registered either way.
        auto& commands = engine->Module<Yarn::ObjectCommands>();
        // These two commands are bound to a method by the declaration, while a
        // DialogueCommandListener attaches itself to the runner under its CommandString. The type
        // entry and the declaration are both needed: one lets content place the component, the
        // other lets a script call it.
        commands.Declare<YarnCommandSetInt, &YarnCommandSetInt::SetInt>("set_int");
        commands.Declare<YarnCommandSetString, &YarnCommandSetString::SetString>("set_string");
    }
}

// The two work as a pair: ChatParser copies a bubble template and looks for a ChatMessageView on
// its root, so a chat needs both names to load.
void RegisterChatTypes(TypeRegistry& registry) {
    registry.Add<ChatMessageView>("ChatMessageView");
    registry.Add<ChatParser>("ChatParser");
}

void RegisterContractTypes(TypeRegistry& registry) {
    registry.Add<SignContractCommandListener>("SignContractCommandListener");
    registry.Add<DrawingController>("DrawingController");
}

// Together these form one chain: the listener answers "spawn_doober", a spawner sends the icon to
// the meter it finds through the variable, and the meter moves its bar when the icon lands.
void RegisterEvilMeterTypes(TypeRegistry& registry) {
    registry.Add<DialogueEvilMeterVariable>("DialogueEvilMeterVariable");
    registry.Add<DialogueEvilMeter>("DialogueEvilMeter");
    registry.Add<DialogueEvilMeterDooberSpawner>("DialogueEvilMeterDooberSpawner");
    registry.Add<DialogueEvilMeterDooberCommandListener>("DialogueEvilMeterDooberCommandListener");
}

// The controller moves the devil between DevilPosition places, and each place lists the ones that
// may follow it, so content that uses the controller names both types.
void RegisterDevilTypes(TypeRegistry& registry) {
    registry.Add<DevilPosition>("DevilPosition");
    registry.Add<DevilPositionsController>("DevilPositionsController");
}

}  // namespace

// Call this while the engine that owns the registry is current, or "set_int" and "set_string" stay
// undeclared. A new helper above takes effect only once it is called here.
void RegisterDialogueTypes(TypeRegistry& registry) {
    RegisterProgramTypes(registry);
    RegisterVariableStorageTypes(registry);
    RegisterCommandTypes(registry);
    RegisterChatTypes(registry);
    RegisterEvilMeterTypes(registry);
    RegisterContractTypes(registry);
    RegisterDevilTypes(registry);
}
