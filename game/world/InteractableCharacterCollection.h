#pragma once

#include "engine/core/Handle.h"

#include "game/variables/Collection.h"

class InteractableCharacter;

// The characters of the loaded level: each registers itself when created and leaves when destroyed.
class InteractableCharacterCollection final : public Collection<Handle<InteractableCharacter>> {};
