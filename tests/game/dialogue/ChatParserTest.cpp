/*
 * Tests how the chat turns script lines and commands into bubbles and events, by sending text to a
 * real ChatParser and stepping the engine's clock. The fixture wires the parser to two bubble
 * templates, and its handlers append a word to one shared list for each event raised. A test sends
 * a line, waits a chosen time, then compares the children of the message parent, rendered as short
 * strings, and the event list with what is expected. Timed checks sit just before and just after
 * the moment a change is due.
 */
#include "game/dialogue/ChatParser.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Asset.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "game/dialogue/ChatMessageView.h"
#include "game/dialogue/DialogueRegistration.h"

#include "tests/support/TestEngine.h"

namespace {

// A bubble template: root with the view, a typing indicator, and a bubble holding text and picture.
void BuildBubble(Prefab& prefab, const std::string& name) {
    // The template lives in the prefab's own scene and its root has no parent, so it is never
    // among the children of Messages that Shown() walks. Typing is a sibling of Bubble, so the
    // indicator can show while the text and picture are hidden.
    Scene& scene = prefab.templateScene();
    GameObject& root = scene.CreateGameObject(name);
    auto& view = root.AddComponent<ChatMessageView>();
    view._isTyping = scene.CreateGameObject("Typing", &root);
    GameObject& bubble = scene.CreateGameObject("Bubble", &root);
    view._speechBubble = bubble;
    view._text = scene.CreateGameObject("Text", &bubble).AddComponent<Text>();
    view._image = scene.CreateGameObject("Picture", &bubble).AddComponent<Image>();
    prefab.SetRoot(&root);
}

// Googletest builds a new fixture for each test, so bubbles, events and changed wait times never
// carry over.
class ChatParserTest : public testing::Test {
protected:
    ChatParserTest() {
        // Copies re-point the handles the registry knows, as in the game.
        _engine.Module<TypeRegistry>().Use(&RegisterDialogueTypes);
        // Shown() tells the two sides apart by these names.
        BuildBubble(_playerBubble, "PlayerBubble");
        BuildBubble(_otherBubble, "OtherBubble");
        _engine.Module<AssetDatabase>().Create<Sprite>("Seal", "Seal", Color::kWhite);
        _chat._playerChat = &_playerBubble;
        _chat._otherChat = &_otherBubble;
        _chat._chatParent = _engine.Create("Messages").transform();
        // 0.1 seconds of typing per character.
        _chat._typingDurationByTextLength = AnimationCurve::Linear(0.0f, 0.0f, 100.0f, 10.0f);
        _chat._onChatInstantiated.AddListener(HandlerList<>([this] { events.push_back("instantiated"); }));
        _chat._onWin.AddListener(HandlerList<>([this] { events.push_back("win"); }));
        _chat._onLose.AddListener(HandlerList<>([this] { events.push_back("lose"); }));
        _chat._onComplete.AddListener(HandlerList<>([this] { events.push_back("complete"); }));
    }

    void Send(const std::string& line) {
        _chat.SetText(line);
        _chat.SendText();
    }
    // Adding 0.5 rounds to the nearest frame: a product a hair under 105 would otherwise be cut to
    // 104 and miss a check by a frame.
    void Wait(float seconds) { _engine.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // What the chat shows, bubble by bubble: "<side>: <text>", "[picture]" for a picture, "..." while
    // typing.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        Transform& parent = *_chat._chatParent.Get();
        for (int i = 0; i < parent.childCount(); ++i) {
            GameObject& bubble = parent.GetChild(i).gameObject();
            auto* view = bubble.GetComponent<ChatMessageView>();
            std::string row = bubble.Name().rfind("PlayerBubble", 0) == 0 ? "player:" : "other:";
            // A bubble still typing yields its dots alone, whatever its picture and text objects
            // hold.
            if (view->_isTyping->activeSelf()) {
                shown.push_back(row + " ...");
                continue;
            }
            if (view->_image->gameObject().activeSelf()) {
                row += " [" + view->_image->sprite()->Name() + "]";
            }
            // An active but empty text would still add a trailing space, so the expected "[Seal]"
            // also proves that the text object is off.
            if (view->_text->gameObject().activeSelf()) {
                row += " " + view->_text->text();
            }
            shown.push_back(row);
        }
        return shown;
    }

    // Members initialize in this order: the prefabs and the chat need the engine, so it comes
    // first.
    TestEngine _engine;
    Prefab _playerBubble{"PlayerBubble", _engine};
    Prefab _otherBubble{"OtherBubble", _engine};
    ChatParser& _chat = _engine.Create("Chat").AddComponent<ChatParser>();
    std::vector<std::string> events;
};

// No frame is stepped here, so a player's bubble must appear within SendText itself. The mark
// counts in mid-line too, and takes one neighbouring space with it: "So Player: be it." becomes
// "So be it."
TEST_F(ChatParserTest, PlayerLinesShowAtOnceWithoutTheirPrefix) {
    const struct {
        const char* line;
        const char* shown;
    } rows[] = {
        {"Player: I am listening.", "player: I am listening."},
        {"Player:Fine.", "player: Fine."},
        {"So Player: be it.", "player: So be it."},
        {"Player: _image_chat/Seal_/image_", "player: [Seal]"},
    };
    std::vector<std::string> expected;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        Send(row.line);
        expected.push_back(row.shown);
        EXPECT_EQ(Shown(), expected);
    }
    EXPECT_EQ(events, std::vector<std::string>(4, "instantiated"));
}

// The bubble is due at 0.3 + 0.6 = 0.9 seconds; the checks fall at 0.25, 0.35, 0.85 and 0.95. The
// event belongs to the finished message, not to the dots.
TEST_F(ChatParserTest, OtherLinesWaitThenTypeForTheCurvesTimeThenShow) {
    Send("Hello.");  // 6 characters: 0.6 seconds of typing after the 0.3-second pause
    Wait(0.25f);
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    Wait(0.1f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"other: ..."});
    Wait(0.5f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"other: ..."});
    EXPECT_EQ(events, std::vector<std::string>{});
    Wait(0.1f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"other: Hello."});
    EXPECT_EQ(events, std::vector<std::string>{"instantiated"});
}

TEST_F(ChatParserTest, PictureTagsAreCutOutAndTheirCharactersCountForTyping) {
    const struct {
        const char* line;
        const char* shown;
    } rows[] = {
        {"_image_chat/Seal_/image_", "other: [Seal]"},                  // the picture only: no text object
        {"Look _image_Seal_/image_ here", "other: [Seal] Look  here"},  // spaces on both sides stay
        {"Half _image_ of a tag", "other: Half _image_ of a tag"},
        {"_image_Nowhere_/image_ gone", "other:  gone"},  // no such sprite: no picture
        {"Back _/image_ to _image_ front", "other: Back _/image_ to _image_ front"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        _chat.ClearChat();
        _engine.StepFrames(1);
        Send(row.line);
        // Pause, 0.1 seconds per character of the raw line, and a 0.05 margin: the 29 characters
        // of the "Look" row give 3.25 seconds. This only bounds the time from above; the check
        // after the loop bounds it from below.
        Wait(0.3f + 0.1f * static_cast<float>(std::string(row.line).size()) + 0.05f);
        EXPECT_EQ(Shown(), std::vector<std::string>{row.shown});
    }
    // 24 characters of tag: still typing after 2 seconds, shown by 2.75.
    _chat.ClearChat();
    _engine.StepFrames(1);
    Send("_image_chat/Seal_/image_");
    Wait(2.0f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"other: ..."});
    Wait(0.75f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"other: [Seal]"});
}

// The other bubble keeps its own words: the player's line that replaced Text meanwhile stays in the
// player's bubble.
TEST_F(ChatParserTest, APlayerLineSentDuringTheOtherPauseGoesAboveIt) {
    Send("You came back.");
    Wait(0.1f);
    Send("Player: I did.");
    // The 14 characters take 1.4 seconds after the pause. The other side's bubble is not created
    // until its pause ends, so the player's line, sent at 0.1 seconds, comes first among the
    // children.
    Wait(0.3f + 1.4f + 0.05f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"player: I did.", "other: You came back."}));
}

// The event comes 1.5 seconds after the command, and "complete" follows after the configured wait:
// 1.5 + 1.0 = 2.5 seconds for a win, 1.5 + 0.5 = 2.0 for a loss. The three commands sent together
// must give a single "win" and a single "complete".
TEST_F(ChatParserTest, WinAndLoseRaiseTheirEventsAfterFixedAndConfiguredWaits) {
    _chat._winWaitTime = 1.0f;
    _chat._loseWaitTime = 0.5f;
    _chat.ParseCommand("Win");
    _chat.ParseCommand("victory");
    _chat.ParseCommand("win");
    Wait(1.45f);
    EXPECT_EQ(events, std::vector<std::string>{});
    Wait(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"win"});
    Wait(0.9f);
    EXPECT_EQ(events, std::vector<std::string>{"win"});
    Wait(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"win", "complete"}));

    events.clear();
    _chat.ParseCommand("lose");
    Wait(1.55f);
    EXPECT_EQ(events, std::vector<std::string>{"lose"});
    Wait(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"lose", "complete"}));
}

}  // namespace
