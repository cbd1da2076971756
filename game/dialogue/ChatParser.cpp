/*
 * Posts lines of dialogue as chat bubbles and times the events that end a chat. SendText looks at
 * the held text to decide whose line it is: a player line is posted within the call, any other is
 * handed to a routine that pauses, shows the typing state and then reveals the message. Both paths
 * make the bubble with CreateBubble and fill it with ApplyText, which splits the picture tag from
 * the words. Since bubbles can be destroyed while a routine waits, the typing routine keeps its
 * own copy of the line and a handle to its bubble.
 */
#include "game/dialogue/ChatParser.h"

#include <glm/vec2.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"

#include "game/dialogue/ChatMessageView.h"

namespace {

constexpr std::string_view kPlayerPrefix = "Player:";
constexpr std::string_view kPlayerPrefixWithSpace = "Player: ";
constexpr std::string_view kImageOpen = "_image_";
constexpr std::string_view kImageClose = "_/image_";
constexpr float kEndSequenceDelay = 1.5f;  // seconds before the win or lose event, whatever the waits
constexpr float kScrollSeconds = 0.25f;

// After a cut the search goes on at the same index, so a match that slid into the gap is found
// too. A match formed across the cut is not: removing "Player:" from "PlaPlayer:yer:" leaves
// "Player:".
void RemoveAll(std::string& text, std::string_view part) {
    // An empty part is found at every position and erasing it removes nothing, so the loop below
    // would not end.
    if (part.empty()) {
        return;
    }
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}

// The full path is tried before its last part, so an asset stored under the whole path wins. For
// "chat/Seal" the slash is at 4 and the second try looks for "Seal"; a path that ends in a slash
// has no second try.
const Sprite* FindPicture(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    AssetDatabase& assets = AssetDatabase::Current();
    if (const Sprite* sprite = assets.Find<Sprite>(path)) {
        return sprite;
    }
    return name.empty() ? nullptr : assets.Find<Sprite>(name);
}

}  // namespace

// The current line is left out on purpose of the list, so a copy starts with an empty text. A new
// serialized field must be added here as well, or copies get its default.
ChatParser::ChatParser(const ChatParser& other)
    : Component(other),
      _levelIndex(other._levelIndex),
      _playerChat(other._playerChat),
      _otherChat(other._otherChat),
      _chatParent(other._chatParent),
      _onChatInstantiated(other._onChatInstantiated),
      _typingDurationByTextLength(other._typingDurationByTextLength),
      _otherStartTypingDelay(other._otherStartTypingDelay),
      _scrollRect(other._scrollRect),
      _winWaitTime(other._winWaitTime),
      _loseWaitTime(other._loseWaitTime),
      _onWin(other._onWin),
      _onLose(other._onLose),
      _onComplete(other._onComplete),
      _bubbleSound(other._bubbleSound) {}

void ChatParser::SendText() {
    // The prefix counts anywhere in the line, not only at its start.
    if (_currentText.find(kPlayerPrefix) == std::string::npos) {
        StartRoutine(*this, OtherChatTyping(_currentText));
        return;
    }
    // The longer prefix has to go first: removing "Player:" from "Player: Hi" would leave " Hi"
    // with a leading space.
    RemoveAll(_currentText, kPlayerPrefixWithSpace);
    RemoveAll(_currentText, kPlayerPrefix);
    // Without a bubble the sound and the event below still happen, so whatever listens for a
    // finished message is told either way.
    if (ChatMessageView* chat = CreateBubble(_playerChat)) {
        ApplyText(*chat, _currentText);
        chat->SetIsTyping(false);
    }
    AudioClip::Play(_bubbleSound);
    _onChatInstantiated.Invoke();
}

// `text` is the line as it was when it was sent. The bubble shows that line, not whatever Text holds
// when the bubble appears: a player line sent during the pause has replaced Text by then, and it
// must not turn up in the other character's bubble.
Routine ChatParser::OtherChatTyping(std::string text) {
    co_await WaitForSeconds(_otherStartTypingDelay);
    Handle<ChatMessageView> chat(CreateBubble(_otherChat));
    // The message is filled in before the typing time starts, so the end of typing only has to
    // switch the state.
    if (ChatMessageView* bubble = chat.Get()) {
        ApplyText(*bubble, text);
        bubble->SetIsTyping(true);
    }
    ScrollToBottom();
    // ApplyText received a copy, so this is still the whole line as sent. "Hi_image_Seal_/image_"
    // counts as 21, not 2; size() counts bytes, so a letter stored in several bytes adds more than
    // one.
    co_await WaitForSeconds(_typingDurationByTextLength.Evaluate(static_cast<float>(text.size())));
    // The handle is asked again because ClearChat may have destroyed the bubble during the wait.
    if (ChatMessageView* bubble = chat.Get()) {
        bubble->SetIsTyping(false);
    }
    AudioClip::Play(_bubbleSound);
    ScrollToBottom();
    _onChatInstantiated.Invoke();
}

// Gives null without a template, so callers must test the result. The view is looked up on the
// root of the copy.
ChatMessageView* ChatParser::CreateBubble(Prefab* bubbleTemplate) {
    if (bubbleTemplate == nullptr) {
        return nullptr;
    }
    Transform* parent = _chatParent.Get();
    GameObject& copy = parent != nullptr ? bubbleTemplate->Instantiate(parent)
                                         : bubbleTemplate->Instantiate(gameObject().scene());
    return copy.GetComponent<ChatMessageView>();
}

void ChatParser::ScrollToBottom() {
    ScrollRect* scroll = _scrollRect.Get();
    if (scroll == nullptr) {
        return;
    }
    Handle<ScrollRect> target(scroll);
    // The target is a normalized position, so (0, 0) stays the bottom however tall the chat has
    // grown.
    Tweens::To<glm::vec2>([target] { return target.Get()->normalizedPosition(); },
                          [target](glm::vec2 position) { target.Get()->SetNormalizedPosition(position); },
                          glm::vec2(0.0f, 0.0f), kScrollSeconds)
        .SetTarget(*scroll);
}

// For "Look _image_Seal_/image_!" the opening part is at 5 and the closing part at 16, so the name
// is the 4 characters from 12, "Seal", and "Look !" is returned.
std::string ChatParser::StripPictureTag(std::string text, const Sprite** sprite) {
    // Cleared before the early return, so a caller never reads a stale pointer for a line without
    // a tag.
    if (sprite != nullptr) {
        *sprite = nullptr;
    }
    // The name runs from the first opening part to the last closing part, whatever lies between
    // them.
    const std::size_t open = text.find(kImageOpen);
    const std::size_t close = text.rfind(kImageClose);
    // The last test also keeps the unsigned length below from wrapping. In "_image_/image_" the
    // two parts share an underscore: the closing part is at 6, before 7 where a name could start,
    // so it is no tag.
    if (open == std::string::npos || close == std::string::npos || close < open + kImageOpen.size()) {
        return text;
    }
    const std::string name = text.substr(open + kImageOpen.size(), close - open - kImageOpen.size());
    RemoveAll(text, std::string(kImageOpen) + name + std::string(kImageClose));
    if (sprite != nullptr) {
        *sprite = FindPicture(name);
    }
    return text;
}

void ChatParser::ApplyText(ChatMessageView& chat, std::string text) {
    const Sprite* sprite = nullptr;
    text = StripPictureTag(std::move(text), &sprite);
    // Called with null as well, which hides the picture object for a line without a tag.
    chat.SetImage(sprite);
    chat.SetText(text);
}

// Any other command is ignored without a message.
void ChatParser::ParseCommand(const std::string& value) {
    if (value == "win") {
        StartRoutine(*this, Win());
    } else if (value == "lose") {
        StartRoutine(*this, Lose());
    }
}

Routine ChatParser::Win() {
    co_await EndSequence(_onWin, _winWaitTime);
}

Routine ChatParser::Lose() {
    co_await EndSequence(_onLose, _loseWaitTime);
}

// The reference is used after a wait, so it must name an event that lives as long as this
// component, as the two fields passed by Win and Lose do. With a wait of 1.5 the end event comes
// at 1.5 seconds and the completion at 3.
Routine ChatParser::EndSequence(SceneEvent<>& onEnd, float waitSeconds) {
    co_await WaitForSeconds(kEndSequenceDelay);
    onEnd.Invoke();
    co_await WaitForSeconds(waitSeconds);
    _onComplete.Invoke();
}

void ChatParser::ClearChat() {
    Transform* parent = _chatParent.Get();
    if (parent == nullptr) {
        return;
    }
    // Counting upwards works because destroyed children stay in the list until the end of the
    // frame; if they left at once, every second one would be skipped.
    for (int i = 0; i < parent->childCount(); ++i) {
        Destroy(parent->GetChild(i).gameObject());
    }
}

namespace {

// Takes its string by value for the method binding, which publishes it under the member's own
// name.
void ParseCommandText(ChatParser& chat, std::string value) {
    chat.ParseCommand(value);
}

}  // namespace

// The fields follow the order of the header. The current line is not listed, as it is run-time
// state.
void ChatParser::Describe(TypeBuilder<ChatParser>& type) {
    type.PACTUM_FIELD(_levelIndex)
        .PACTUM_FIELD(_playerChat)
        .PACTUM_FIELD(_otherChat)
        .PACTUM_FIELD(_chatParent)
        .PACTUM_FIELD(_onChatInstantiated)
        .PACTUM_FIELD(_typingDurationByTextLength)
        .PACTUM_FIELD(_otherStartTypingDelay)
        .PACTUM_FIELD(_scrollRect)
        .PACTUM_FIELD(_winWaitTime)
        .PACTUM_FIELD(_loseWaitTime)
        .PACTUM_FIELD(_onWin)
        .PACTUM_FIELD(_onLose)
        .PACTUM_FIELD(_onComplete)
        .PACTUM_FIELD(_bubbleSound)
        .PACTUM_METHOD(SetText)
        .PACTUM_METHOD(SendText)
        .Method<&ParseCommandText>("ParseCommand")
        .PACTUM_METHOD(ClearChat);
}
