/*
 * Ties UI component types to the text names the registry knows them by. The function only adds
 * entries to the registry it is given and keeps no state of its own. Including a component's
 * header is not enough: a type without an Add line below is not registered by this function.
 */
#include "game/ui/GameUiRegistration.h"

#include "engine/data/TypeRegistry.h"

#include "game/ui/ApplyRandomStringToTMP.h"
#include "game/ui/AudioVolumeButton.h"
#include "game/ui/CapEditorFrameRate.h"
#include "game/ui/CountdownTimer.h"
#include "game/ui/FillBar.h"
#include "game/ui/IntDisplay.h"
#include "game/ui/IntInputFieldSetter.h"
#include "game/ui/PositionBar.h"
#include "game/ui/RandomizeChildOrder.h"
#include "game/ui/RandomizeTransform.h"
#include "game/ui/ScaleWorldCanvasWithCamera.h"
#include "game/ui/SetAudioVolume.h"
#include "game/ui/SetCanvasCamera.h"
#include "game/ui/SetCanvasScreenMatch.h"
#include "game/ui/SetHapticsEnabled.h"
#include "game/ui/SetRenderTextureVariable.h"
#include "game/ui/StringDisplay.h"
#include "game/ui/TimeDisplay.h"
#include "game/ui/XOutOfYDisplay.h"

void RegisterGameUiTypes(TypeRegistry& registry) {
    using namespace Project::UI::VariableDisplays;
    // The name is a literal, not derived from the type, so renaming a class leaves its registered
    // name as it was, while editing the string changes the name the registry holds.
    registry.Add<IntDisplay>("IntDisplay");
    registry.Add<StringDisplay>("StringDisplay");
    registry.Add<TimeDisplay>("TimeDisplay");
    registry.Add<XOutOfYDisplay>("XOutOfYDisplay");
    // Registered names leave out the C++ namespace: Common::UI::FillBar becomes plain "FillBar",
    // so a class of the same name in another namespace would need a different string.
    registry.Add<Common::UI::FillBar>("FillBar");
    registry.Add<Project::UI::PositionBar>("PositionBar");
    registry.Add<Project::CountdownTimer>("CountdownTimer");
    registry.Add<IntInputFieldSetter>("IntInputFieldSetter");
    registry.Add<ApplyRandomStringToTMP>("ApplyRandomStringToTMP");
    registry.Add<ScaleWorldCanvasWithCamera>("ScaleWorldCanvasWithCamera");
    registry.Add<SetCanvasScreenMatch>("SetCanvasScreenMatch");
    registry.Add<SetCanvasCamera>("SetCanvasCamera");
    registry.Add<RandomizeChildOrder>("RandomizeChildOrder");
    registry.Add<RandomizeTransform>("RandomizeTransform");
    registry.Add<SetRenderTextureVariable>("SetRenderTextureVariable");
    registry.Add<SetHapticsEnabled>("SetHapticsEnabled");
    registry.Add<SetAudioVolume>("SetAudioVolume");
    registry.Add<AudioVolumeButton>("AudioVolumeButton");
    // The type has no fields or behaviour; the entry matters only to scenes that still name it.
    registry.Add<CapEditorFrameRate>("CapEditorFrameRate");
}
