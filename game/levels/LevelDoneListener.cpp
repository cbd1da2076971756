/*
 * Recounts the whole collection on each signal instead of keeping a tally, so additions, removals
 * and done changes share one test.
 */
#include "game/levels/LevelDoneListener.h"

#include "engine/data/TypeBuilder.h"

#include "game/world/InteractableCharacter.h"
#include "game/world/InteractableCharacterCollection.h"

void LevelDoneListener::Describe(TypeBuilder<LevelDoneListener>& type) {
    type.PACTUM_FIELD(_collection).PACTUM_FIELD(_levelCompleted).PACTUM_METHOD(UpdateView);
}

void LevelDoneListener::OnItemAdded(const Handle<InteractableCharacter>& character) {
    if (character) {
        character->EventIsDone += Bind<&LevelDoneListener::OnCharacterDoneChanged>(this);
    }
    UpdateView();
}

void LevelDoneListener::OnItemRemoved(const Handle<InteractableCharacter>& character) {
    if (character) {
        // Names the same method and object as the subscription made on addition, so that one is
        // removed.
        character->EventIsDone -= Bind<&LevelDoneListener::OnCharacterDoneChanged>(this);
    }
    UpdateView();
}

void LevelDoneListener::OnCharacterDoneChanged() {
    UpdateView();
}

void LevelDoneListener::UpdateView() {
    if (_collection == nullptr) {
        return;
    }
    const CharacterCount count = CountCharacters(*_collection);
    // With 3 characters, 2 done stays silent and 3 raises the event; the first condition rejects 0
    // of 0, which the second would pass.
    if (count.all >= 1 && count.done >= count.all) {
        _levelCompleted.Invoke();
    }
}
