/*
 * Tallies the characters afresh on each call by walking the collection, and keeps no result
 * between calls.
 */
#include "game/world/InteractableCharacterCollection.h"

#include "engine/data/TypeBuilder.h"

#include "game/world/InteractableCharacter.h"

CharacterCount CountCharacters(const Collection<Handle<InteractableCharacter>>& collection) {
    CharacterCount count;
    for (const Handle<InteractableCharacter>& character : collection) {
        ++count.all;
        // An empty handle still counts in `all`, never in `done`.
        if (character && character->IsDone()) {
            ++count.done;
        }
    }
    return count;
}

void InteractableCharacterCollection::Describe(TypeBuilder<InteractableCharacterCollection>& type) {
    (void)type;
}
