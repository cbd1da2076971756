#include "game/GameRegistration.h"

#include "engine/data/TypeRegistry.h"

#include "game/levels/LevelsRegistration.h"
#include "game/publisher/PublisherRegistration.h"

void RegisterGameTypes(TypeRegistry& registry) {
    // One line per subsystem folder, bottom layer first.
    registry.Use(&RegisterLevelsTypes);
    registry.Use(&RegisterPublisherTypes);
}
