/*
 * Gathers the registration functions of the engine modules and the game's subsystems behind one
 * function. It has the same shape as the functions it passes on, so a caller can hand it to
 * TypeRegistry::Use in turn, as the content fuzzer does before it loads anything.
 */
#include "game/GameRegistration.h"

#include "engine/animation/AnimationRegistration.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/camera/CameraRegistration.h"
#include "engine/data/TypeRegistry.h"
#include "engine/dialogue/YarnRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/UiRegistration.h"

#include "game/dialogue/DialogueRegistration.h"
#include "game/levels/LevelsRegistration.h"
#include "game/publisher/PublisherRegistration.h"
#include "game/rewards/RewardsRegistration.h"
#include "game/ui/GameUiRegistration.h"
#include "game/variables/VariablesRegistration.h"
#include "game/world/WorldRegistration.h"

void RegisterGameTypes(TypeRegistry& registry) {
    // The engine modules first, in layer order (game types may hold their records and enums), then
    // one line per subsystem folder, bottom layer first.
    registry.Use(&RegisterRenderTypes);
    registry.Use(&RegisterAudioTypes);
    registry.Use(&RegisterPhysicsTypes);
    registry.Use(&RegisterAnimationTypes);
    registry.Use(&RegisterCameraTypes);
    // Brings in the components such as Text and VerticalLayoutGroup, ahead of the game's own UI
    // types at the end.
    registry.Use(&RegisterUiTypes);
    registry.Use(&RegisterYarnTypes);
    // The game's subsystems start here; a new one goes after those whose types it holds.
    registry.Use(&RegisterVariablesTypes);
    registry.Use(&RegisterPublisherTypes);
    registry.Use(&RegisterRewardsTypes);
    registry.Use(&RegisterWorldTypes);
    registry.Use(&RegisterDialogueTypes);
    registry.Use(&RegisterLevelsTypes);
    registry.Use(&RegisterGameUiTypes);
}
