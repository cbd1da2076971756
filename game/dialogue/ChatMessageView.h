#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class Image;
class Sprite;
class Text;

// One chat bubble, on the root of a bubble template: the typing indicator, the bubble, its text and
// its picture. Exactly one of the indicator and the bubble is shown; the text's object is shown only
// with a non-empty text, the picture's only with a sprite.
class ChatMessageView : public Component {
public:
    static void Describe(TypeBuilder<ChatMessageView>& type);
    // Serialized fields.
    Handle<GameObject> _isTyping;
    Handle<GameObject> _speechBubble;
    Handle<::Text> _text;
    Handle<::Image> _image;

    void SetIsTyping(bool isTyping);
    void SetImage(const Sprite* sprite);
    void SetText(const std::string& text);
};
