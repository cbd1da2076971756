/*
 * Draws the counter from the character collection and supplies the icons' landing point; no count
 * is stored, so a refresh always recounts.
 */
#include "game/levels/CharacterCountView.h"

#include "engine/core/Format.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/levels/CharacterCountViewVariable.h"
#include "game/world/InteractableCharacterCollection.h"

void CharacterCountView::Describe(TypeBuilder<CharacterCountView>& type) {
    type.PACTUM_FIELD(_collection)
        .PACTUM_FIELD(_text)
        .PACTUM_FIELD(_dooberTarget)
        .PACTUM_FIELD(_variable)
        .PACTUM_METHOD(UpdateView);
}

void CharacterCountView::Awake() {
    // The variable is optional: without it the counter still draws, but is not published.
    if (_variable != nullptr) {
        _variable->SetValue(Handle<CharacterCountView>(*this));
    }
}

RectTransform* CharacterCountView::DooberTarget() const {
    return _dooberTarget.Get();
}

void CharacterCountView::OnEnable() {
    UpdateView();
}

void CharacterCountView::UpdateView() {
    // Without a collection the text keeps what it showed; 1 done of 4 gives "1/4".
    if (_collection == nullptr) {
        return;
    }
    const CharacterCount count = CountCharacters(*_collection);
    if (Text* text = _text.Get()) {
        text->SetText(Format("{0}/{1}", count.done, count.all));
    }
}
