#pragma once

#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneEvent.h"
#include "engine/routines/Routine.h"

#include "game/variables/IntReference.h"

class AudioClip;
class ChatMessageView;
class Prefab;
class ScrollRect;
class Sprite;

// The dialogue as a phone chat: every line of the script becomes a bubble, the last child of
// `_chatParent`. The line view writes each line into Text (SetText) and calls SendText once the line
// is delivered; commands no handler answered reach ParseCommand.
//
// A line containing "Player:" is the player's: the prefix is removed ("Player: " with its space
// first, then any "Player:" left) and the bubble appears at once. Any other line appears after
// `_otherStartTypingDelay` as a typing indicator, which turns into the message after the typing
// time the curve gives for the line's length in characters (picture tag included), scrolling the
// chat to its bottom at both moments. `_onChatInstantiated` is raised when a message is complete.
//
// Picture tag: "_image_" + name + "_/image_" is cut out of the text (nothing put in its place) and
// the Sprite asset of that name is shown in the bubble; the name may be a path, whose last part names
// the asset ("chat/Seal" and "Seal" name the same sprite). No such sprite, or a closing part before
// the opening one, shows the bubble without a picture.
//
// The commands "win" and "lose" (exact case) raise `_onWin` / `_onLose` after 1.5 seconds and then
// `_onComplete` after `_winWaitTime` / `_loseWaitTime` more.
class ChatParser : public Component {
public:
    static void Describe(TypeBuilder<ChatParser>& type);
    // Serialized fields, in this order.
    IntReference _levelIndex;  // carried for the scenes; no operation reads it
    Prefab* _playerChat = nullptr;
    Prefab* _otherChat = nullptr;
    Handle<Transform> _chatParent;
    SceneEvent<> _onChatInstantiated;
    AnimationCurve _typingDurationByTextLength;  // characters in, seconds out
    float _otherStartTypingDelay = 0.3f;         // seconds
    Handle<ScrollRect> _scrollRect;
    float _winWaitTime = 1.5f;   // seconds
    float _loseWaitTime = 1.5f;  // seconds
    SceneEvent<> _onWin;
    SceneEvent<> _onLose;
    SceneEvent<> _onComplete;
    // A pop as each bubble appears (none: quiet). The typing indicator makes its own sound.
    const AudioClip* _bubbleSound = nullptr;

    ChatParser() = default;
    ChatParser(const ChatParser& other);

    // The text of the current line. While a line is revealed the line view may write it several times;
    // SendText posts the value it finds.
    const std::string& Text() const { return _currentText; }
    void SetText(std::string text) { _currentText = std::move(text); }

    void SendText();
    void ParseCommand(const std::string& value);
    // Destroys every bubble (at the end of the frame).
    void ClearChat();

    // Fills a bubble: the picture of the tag (if any) and the text without it.
    static void ApplyText(ChatMessageView& chat, std::string text);
    // The text without its picture tags and the sprite the tag names (null without a tag); exposed
    // for the chat's readers (the player driver reads bubbles the same way).
    static std::string StripPictureTag(std::string text, const Sprite** sprite);

private:
    Routine OtherChatTyping(std::string text);
    Routine Win();
    Routine Lose();
    Routine EndSequence(SceneEvent<>& onEnd, float waitSeconds);
    ChatMessageView* CreateBubble(Prefab* bubbleTemplate);
    void ScrollToBottom();

    std::string _currentText;
};
