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
#include "game/dialogue/DialogueRunnerVariable.h"
#include "game/dialogue/DialogueSceneController.h"
#include "game/dialogue/DrawingController.h"
#include "game/dialogue/SetCharacterFaceCommandListener.h"
#include "game/dialogue/SetObjectiveTextCommandListener.h"
#include "game/dialogue/SignContractCommandListener.h"
#include "game/dialogue/TriggerCharacterAnimatorCommandListener.h"
#include "game/dialogue/VariableListener.h"
#include "game/dialogue/YarnAnimationController.h"
#include "game/dialogue/YarnCommandSetInt.h"
#include "game/dialogue/YarnCommandSetString.h"
#include "game/dialogue/YarnProgramSwitcher.h"
#include "game/dialogue/YarnProgramVariable.h"
#include "game/levels/SceneLoader.h"
#include "game/levels/SceneUnloader.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/EventObject.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "game/variables/StringVariable.h"
#include "game/world/CameraController.h"
#include "game/world/CharacterViewController.h"
#include "game/world/CharacterViewVariable.h"
#include "game/world/InteractableCharacterVariable.h"

namespace {

void RegisterProgramTypes(TypeRegistry& registry) {
    registry.RegisterAsset<YarnProgramVariable>("YarnProgramVariable")
        .Field("_resetToDefaultValue", &YarnProgramVariable::_resetToDefaultValue)
        .Field("_defaultValue", &YarnProgramVariable::_defaultValue)
        .Field("_value", &YarnProgramVariable::_value);
    // The runner is a scene object, which an asset cannot name: content sets only the reset flag.
    registry.RegisterAsset<DialogueRunnerVariable>("DialogueRunnerVariable")
        .Field("_resetToDefaultValue", &DialogueRunnerVariable::_resetToDefaultValue);
    registry.RegisterType<YarnProgramReference>("YarnProgramReference")
        .Field("_value", &YarnProgramReference::_value)
        .Field("_variable", &YarnProgramReference::_variable);
    registry.RegisterType<DialogueRunnerReference>("DialogueRunnerReference")
        .Field("_variable", &DialogueRunnerReference::_variable);
    registry.RegisterComponent<DialogueSceneController>("DialogueSceneController")
        .Field("_dialogueRunner", &DialogueSceneController::_dialogueRunner)
        .Field("_uiSceneLoader", &DialogueSceneController::_uiSceneLoader)
        .Field("_sceneUnloaderSelf", &DialogueSceneController::_sceneUnloaderSelf)
        .Field("_dialogueIsRunning", &DialogueSceneController::_dialogueIsRunning)
        .Field("_transitionCamera", &DialogueSceneController::_transitionCamera)
        .Field("_activeCharacter", &DialogueSceneController::_activeCharacter)
        .Field("_characterView", &DialogueSceneController::_characterView)
        .Field("_currentCharacterViewPrefab", &DialogueSceneController::_currentCharacterViewPrefab)
        .Field("_screenFadeActive", &DialogueSceneController::_screenFadeActive)
        .Method("CloseScene", &DialogueSceneController::CloseScene);
    // The world's camera states answer a dialogue command, so they are listed with the runner's
    // reference they hold.
    registry.RegisterComponent<CameraController>("CameraController")
        .Field("_reference", &CameraController::_reference)
        .Field("_stateDrivenCamera", &CameraController::_stateDrivenCamera);
    registry.RegisterComponent<YarnProgramSwitcher>("YarnProgramSwitcher")
        .Field("_reference", &YarnProgramSwitcher::_reference)
        .Field("_dialogueRunner", &YarnProgramSwitcher::_dialogueRunner)
        .Field("_dialogueRunnerVariable", &YarnProgramSwitcher::_dialogueRunnerVariable);
}

void RegisterVariableStorageTypes(TypeRegistry& registry) {
    registry.RegisterComponent<CustomVariableStorage>("CustomVariableStorage");
    registry.RegisterComponent<VariableListener>("VariableListener")
        .Field("_variableStorage", &VariableListener::_variableStorage)
        .Field("_key", &VariableListener::_key)
        .Field("_floatVariable", &VariableListener::_floatVariable)
        .Field("_stringVariable", &VariableListener::_stringVariable)
        .Field("_boolVariable", &VariableListener::_boolVariable);
}

void RegisterCommandTypes(TypeRegistry& registry) {
    registry.RegisterComponent<SetCharacterFaceCommandListener>("SetCharacterFaceCommandListener")
        .Field("_dialogueRunner", &SetCharacterFaceCommandListener::_dialogueRunner)
        .Field("_characterViewController", &SetCharacterFaceCommandListener::_characterViewController);
    registry
        .RegisterComponent<TriggerCharacterAnimatorCommandListener>("TriggerCharacterAnimatorCommandListener")
        .Field("_dialogueRunner", &TriggerCharacterAnimatorCommandListener::_dialogueRunner)
        .Field("_characterViewController",
               &TriggerCharacterAnimatorCommandListener::_characterViewController);
    registry.RegisterComponent<SetObjectiveTextCommandListener>("SetObjectiveTextCommandListener")
        .Field("_dialogueRunner", &SetObjectiveTextCommandListener::_dialogueRunner)
        .Field("_text", &SetObjectiveTextCommandListener::_text);
    registry.RegisterComponent<YarnAnimationController>("YarnAnimationController")
        .Field("_reference", &YarnAnimationController::_reference)
        .Field("_animator", &YarnAnimationController::_animator)
        .Field("_commandHandlerName", &YarnAnimationController::_commandHandlerName);
    registry.RegisterComponent<YarnCommandSetInt>("YarnCommandSetInt")
        .Field("_stringVariable", &YarnCommandSetInt::_stringVariable);
    registry.RegisterComponent<YarnCommandSetString>("YarnCommandSetString")
        .Field("_stringVariable", &YarnCommandSetString::_stringVariable);
    // The object commands are the engine's: declared on the engine whose registry this is, which
    // is the current one while registration runs.
    if (Engine* engine = Engine::Current()) {
        auto& commands = engine->Module<Yarn::ObjectCommands>();
        commands.Declare<YarnCommandSetInt, &YarnCommandSetInt::SetInt>("set_int");
        commands.Declare<YarnCommandSetString, &YarnCommandSetString::SetString>("set_string");
    }
}

void RegisterChatTypes(TypeRegistry& registry) {
    registry.RegisterComponent<ChatMessageView>("ChatMessageView")
        .Field("_isTyping", &ChatMessageView::_isTyping)
        .Field("_speechBubble", &ChatMessageView::_speechBubble)
        .Field("_text", &ChatMessageView::_text)
        .Field("_image", &ChatMessageView::_image);
    registry.RegisterComponent<ChatParser>("ChatParser")
        .Field("_levelIndex", &ChatParser::_levelIndex)
        .Field("_playerChat", &ChatParser::_playerChat)
        .Field("_otherChat", &ChatParser::_otherChat)
        .Field("_chatParent", &ChatParser::_chatParent)
        .Field("_onChatInstantiated", &ChatParser::_onChatInstantiated)
        .Field("_typingDurationByTextLength", &ChatParser::_typingDurationByTextLength)
        .Field("_otherStartTypingDelay", &ChatParser::_otherStartTypingDelay)
        .Field("_scrollRect", &ChatParser::_scrollRect)
        .Field("_winWaitTime", &ChatParser::_winWaitTime)
        .Field("_loseWaitTime", &ChatParser::_loseWaitTime)
        .Field("_onWin", &ChatParser::_onWin)
        .Field("_onLose", &ChatParser::_onLose)
        .Field("_onComplete", &ChatParser::_onComplete)
        .Method("SetText", &ChatParser::SetText)
        .Method("SendText", &ChatParser::SendText)
        .Method<std::string>("ParseCommand",
                             [](ChatParser& chat, std::string value) { chat.ParseCommand(value); })
        .Method("ClearChat", &ChatParser::ClearChat);
}

void RegisterContractTypes(TypeRegistry& registry) {
    registry.RegisterComponent<SignContractCommandListener>("SignContractCommandListener")
        .Field("_dialogueRunner", &SignContractCommandListener::_dialogueRunner)
        .Field("_sceneLoader", &SignContractCommandListener::_sceneLoader)
        .Field("_contractSignedEvent", &SignContractCommandListener::_contractSignedEvent)
        .Field("_dialogueParent", &SignContractCommandListener::_dialogueParent)
        .Field("_onOpenContract", &SignContractCommandListener::_onOpenContract);
    registry.RegisterComponent<DrawingController>("DrawingController")
        .Field("_camera", &DrawingController::_camera)
        .Field("_brush", &DrawingController::_brush)
        .Field("_contractLayer", &DrawingController::_contractLayer)
        .Field("_onFinished", &DrawingController::_onFinished)
        .Field("_renderTextures", &DrawingController::_renderTextures)
        .Field("_brushSpriteRenderer", &DrawingController::_brushSpriteRenderer)
        .Field("_thickness", &DrawingController::_thickness)
        .Field("_contractCamera", &DrawingController::_contractCamera)
        .Field("_finishButton", &DrawingController::_finishButton)
        .Method("Finish", &DrawingController::Finish);
}

void RegisterEvilMeterTypes(TypeRegistry& registry) {
    registry.RegisterAsset<DialogueEvilMeterVariable>("DialogueEvilMeterVariable")
        .Field("_resetToDefaultValue", &DialogueEvilMeterVariable::_resetToDefaultValue);
    registry.RegisterComponent<DialogueEvilMeter>("DialogueEvilMeter")
        .Field("_variable", &DialogueEvilMeter::_variable)
        .Field("_evilness", &DialogueEvilMeter::_evilness)
        .Field("_fillBar", &DialogueEvilMeter::_fillBar)
        .Field("_fillRange", &DialogueEvilMeter::_fillRange)
        .Field("_dooberTarget", &DialogueEvilMeter::_dooberTarget)
        .Method("UpdateFillBar", &DialogueEvilMeter::UpdateFillBar);
    registry.RegisterComponent<DialogueEvilMeterDooberSpawner>("DialogueEvilMeterDooberSpawner")
        .Field("_prefab", &DialogueEvilMeterDooberSpawner::_prefab)
        .Field("_source", &DialogueEvilMeterDooberSpawner::_source)
        .Field("_evilMeter", &DialogueEvilMeterDooberSpawner::_evilMeter)
        .Method("Spawn", &DialogueEvilMeterDooberSpawner::Spawn);
    registry
        .RegisterComponent<DialogueEvilMeterDooberCommandListener>("DialogueEvilMeterDooberCommandListener")
        .Field("_dialogueRunner", &DialogueEvilMeterDooberCommandListener::_dialogueRunner)
        .Field("_evilSpawner", &DialogueEvilMeterDooberCommandListener::_evilSpawner)
        .Field("_goodSpawner", &DialogueEvilMeterDooberCommandListener::_goodSpawner);
}

void RegisterDevilTypes(TypeRegistry& registry) {
    registry.RegisterComponent<DevilPosition>("DevilPosition")
        .Field("_validNextPositions", &DevilPosition::_validNextPositions);
    registry.RegisterComponent<DevilPositionsController>("DevilPositionsController")
        .Field("_positions", &DevilPositionsController::_positions)
        .Field("_devil", &DevilPositionsController::_devil)
        .Method("ChangePosition", &DevilPositionsController::ChangePosition);
}

}  // namespace

void RegisterDialogueTypes(TypeRegistry& registry) {
    RegisterProgramTypes(registry);
    RegisterVariableStorageTypes(registry);
    RegisterCommandTypes(registry);
    RegisterChatTypes(registry);
    RegisterEvilMeterTypes(registry);
    RegisterContractTypes(registry);
    RegisterDevilTypes(registry);
}
