#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/variables/Variable.h"

class CharacterCountView;

// The level's character counter, published by the counter itself, so a character's reward-icon
// spawner finds it without a link between the two objects.
class CharacterCountViewVariable final : public Variable<Handle<CharacterCountView>> {
public:
    static void Describe(TypeBuilder<CharacterCountViewVariable>& type);
};
