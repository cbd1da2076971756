#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/variables/Collection.h"

class InteractableCharacter;

// The characters of the loaded level: each registers itself when created and leaves when destroyed.
class InteractableCharacterCollection final : public Collection<Handle<InteractableCharacter>> {
public:
    static void Describe(TypeBuilder<InteractableCharacterCollection>& type);
};

// How many characters a collection holds and how many of them are done.
struct CharacterCount {
    int all = 0;
    int done = 0;
};
CharacterCount CountCharacters(const Collection<Handle<InteractableCharacter>>& collection);
