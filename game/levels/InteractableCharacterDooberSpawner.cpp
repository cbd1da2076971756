/*
 * Looks the counter up through the shared variable twice, for the target and again on landing, so
 * a counter gone by then is skipped.
 */
#include "game/levels/InteractableCharacterDooberSpawner.h"

#include "engine/data/TypeBuilder.h"

#include "game/levels/CharacterCountView.h"
#include "game/levels/CharacterCountViewVariable.h"

void InteractableCharacterDooberSpawner::Describe(TypeBuilder<InteractableCharacterDooberSpawner>& type) {
    type.Base<DooberSpawner>().PACTUM_FIELD(_characterCountView);
}

RectTransform* InteractableCharacterDooberSpawner::Target() {
    // A missing variable and an empty one give the same answer: no target.
    CharacterCountView* view = _characterCountView != nullptr ? _characterCountView->Value().Get() : nullptr;
    return view != nullptr ? view->DooberTarget() : nullptr;
}

void InteractableCharacterDooberSpawner::OnComplete() {
    if (CharacterCountView* view =
            _characterCountView != nullptr ? _characterCountView->Value().Get() : nullptr) {
        view->UpdateView();
    }
}
