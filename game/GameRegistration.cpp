#include "game/GameRegistration.h"

#include "engine/data/TypeRegistry.h"
#include "engine/dialogue/DialogueRegistration.h"

#include "game/dialogue/DialogueRegistration.h"
#include "game/levels/LevelsRegistration.h"
#include "game/publisher/PublisherRegistration.h"
#include "game/world/WorldRegistration.h"

void RegisterGameTypes(TypeRegistry& registry) {
    // The engine's modules that content names, then one line per subsystem folder, bottom layer
    // first.
    registry.Use(&RegisterYarnTypes);
    registry.Use(&RegisterPublisherTypes);
    registry.Use(&RegisterWorldTypes);
    registry.Use(&RegisterDialogueTypes);
    registry.Use(&RegisterLevelsTypes);
}
