#include "game/GameRegistration.h"

#include "engine/data/TypeRegistry.h"

#include "game/variables/VariablesRegistration.h"

void RegisterGameTypes(TypeRegistry& registry) {
    // One line per subsystem folder, bottom layer first, as each gains a registration file:
    registry.Use(&RegisterVariablesTypes);
}
