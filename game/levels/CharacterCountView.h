#pragma once

#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/variables/CollectionListener.h"

class CharacterCountViewVariable;
class InteractableCharacter;
class RectTransform;
class Text;

// The level's "done out of all" counter ("2/3") and where the characters' reward icons land. It
// publishes itself in `_variable` when created (and leaves it there when it goes). It does not follow
// the characters by itself: it shows the count when enabled and whenever UpdateView is called, which
// the reward-icon spawner does when an icon lands, so the count goes up with the icon's arrival.
class CharacterCountView : public CollectionListener<Handle<InteractableCharacter>> {
public:
    static void Describe(TypeBuilder<CharacterCountView>& type);

    // Serialized fields, after the inherited _collection.
    Handle<Text> _text;
    Handle<RectTransform> _dooberTarget;
    CharacterCountViewVariable* _variable = nullptr;

    RectTransform* DooberTarget() const;
    void UpdateView();

protected:
    void Awake() override;
    // Only refreshes: no subscription to the collection.
    void OnEnable() override;
    void OnDisable() override {}
    void OnItemAdded(const Handle<InteractableCharacter>&) override {}
    void OnItemRemoved(const Handle<InteractableCharacter>&) override {}
};
