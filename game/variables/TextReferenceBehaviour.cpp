/*
 * Copies each new value of a string reference into a UI text, looked up on creation if none was
 * set.
 */
#include "game/variables/TextReferenceBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRemap.h"
#include "engine/data/TypeBuilder.h"

void TextReferenceBehaviour::Awake() {
    if (_textComponent.IsEmpty()) {
        _textComponent = Handle<Text>(gameObject().GetComponent<Text>());
    }
}

void TextReferenceBehaviour::OnValueChanged(const std::string& /*oldValue*/, const std::string& newValue) {
    // The handle is resolved again on every change, so a missing text is skipped.
    if (Text* text = _textComponent.Get()) {
        text->SetText(newValue);
    }
}

void TextReferenceBehaviour::Describe(TypeBuilder<TextReferenceBehaviour>& type) {
    type.Base<ReferenceBehaviour<std::string, StringVariable, StringReference>>().PACTUM_FIELD(
        _textComponent);
}
