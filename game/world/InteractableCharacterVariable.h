#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/variables/Variable.h"

class InteractableCharacter;

// The character whose dialogue is current: set by the character when its dialogue starts, read by
// the dialogue scene, which reports a won dialogue on it.
class InteractableCharacterVariable final : public Variable<Handle<InteractableCharacter>> {
public:
    static void Describe(TypeBuilder<InteractableCharacterVariable>& type);
};
