#include "game/GameRegistration.h"

#include "engine/data/TypeRegistry.h"

#include "game/levels/LevelsRegistration.h"
#include "game/publisher/PublisherRegistration.h"
#include "game/world/WorldRegistration.h"

void RegisterGameTypes(TypeRegistry& registry) {
    // One line per subsystem folder, bottom layer first.
    registry.Use(&RegisterPublisherTypes);
    registry.Use(&RegisterWorldTypes);
    registry.Use(&RegisterLevelsTypes);
}
