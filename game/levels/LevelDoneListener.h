#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/data/SceneEvent.h"

#include "game/variables/CollectionListener.h"

class InteractableCharacter;

// Raises `_levelCompleted` when every character of the level is done. It follows the collection
// (one subscription to each character's EventIsDone between enable and disable) and tests after each
// addition, removal and done change. The test has no memory: it raises again each time it runs while
// all registered characters are done (a removal then, or each replayed removal of a disable), so
// what the event drives must bear repeated calls. An empty collection never completes.
class LevelDoneListener : public CollectionListener<Handle<InteractableCharacter>> {
public:
    static void Describe(TypeBuilder<LevelDoneListener>& type);

    // Serialized field, after the inherited _collection.
    SceneEvent<> _levelCompleted;

    void OnCharacterDoneChanged();
    void UpdateView();

protected:
    void OnItemAdded(const Handle<InteractableCharacter>& character) override;
    void OnItemRemoved(const Handle<InteractableCharacter>& character) override;
};
