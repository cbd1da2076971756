/*
 * Shows and hides the parts of one chat bubble. A template may leave a handle unset; the setter
 * then skips that part and still handles the others. The three setters don't depend on each
 * other's order.
 */
#include "game/dialogue/ChatMessageView.h"

#include "engine/core/ObjectRemap.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ChatMessageView::SetIsTyping(bool isTyping) {
    if (GameObject* indicator = _isTyping.Get()) {
        indicator->SetActive(isTyping);
    }
    if (GameObject* bubble = _speechBubble.Get()) {
        bubble->SetActive(!isTyping);
    }
}

void ChatMessageView::SetImage(const Sprite* sprite) {
    if (::Image* image = _image.Get()) {
        image->SetSprite(sprite);
        // Set both ways, so a later sprite brings back an object that a null one hid.
        image->gameObject().SetActive(sprite != nullptr);
    }
}

void ChatMessageView::SetText(const std::string& text) {
    if (::Text* label = _text.Get()) {
        label->SetText(text);
        label->gameObject().SetActive(!text.empty());
    }
}

void ChatMessageView::Describe(TypeBuilder<ChatMessageView>& type) {
    type.PACTUM_FIELD(_isTyping).PACTUM_FIELD(_speechBubble).PACTUM_FIELD(_text).PACTUM_FIELD(_image);
}
