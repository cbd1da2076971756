#include "game/GameRegistration.h"

#include "engine/animation/AnimationRegistration.h"
#include "engine/data/TypeRegistry.h"

#include "game/publisher/PublisherRegistration.h"

void RegisterGameTypes(TypeRegistry& registry) {
    // The engine modules' types first: game types may hold their records and enums.
    registry.Use(&RegisterAnimationTypes);
    // One line per subsystem folder, bottom layer first, as each gains a registration file:
    // registry.Use(&RegisterVariablesTypes);
    registry.Use(&RegisterPublisherTypes);
}
