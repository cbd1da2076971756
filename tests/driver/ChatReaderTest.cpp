/*
 * Tests reading and answering a chat on a small hand-built interface instead of the game's own.
 * The fixture lays out a message list and a holder for options, and the tests fill them with
 * bubbles and buttons before asking the reader what it sees. The reader is given only the driver,
 * so speakers, lines and options have to be worked out from the objects on screen.
 */
#include "driver/ChatReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"

#include "tests/support/TestEngine.h"

namespace {

// A chat on an overlay canvas: the message list across the screen's middle, bubbles whose text sits
// left (the other character) or right (the player) of it, and option buttons with labels.
class ChatReaderTest : public ::testing::Test {
protected:
    ChatReaderTest() : driver(engine), chat(driver) {
        engine.Create("EventSystem").AddComponent<StandaloneInputModule>();
        GameObject& canvas = engine.Create("Canvas");
        canvas.AddComponent<Canvas>();
        // Centred on x 540 and 1000 wide, so the list spans 40 to 1040, and 540 is the middle that
        // tells left from right.
        messages = &Rect(engine.Create("Messages", &canvas), {540, 1200}, {1000, 600});
        options = &engine.Create("Options", &canvas);
        RectTransform::Ensure(*options);
    }

    // Positions are not relative to the parent: a bubble and the label inside it are both placed
    // at y 1200.
    static RectTransform& Rect(GameObject& object, glm::vec2 centre, glm::vec2 size) {
        RectTransform& rect = RectTransform::Ensure(object);
        rect.SetSizeDelta(size);
        rect.SetPosition({centre.x, centre.y, 0});
        return rect;
    }
    // A bubble with its text at `x`; `typing` leaves the text hidden, as while the indicator shows.
    void Bubble(const std::string& text, float x, bool typing = false) {
        // Every bubble lies at the same spot, so the order of the lines cannot come from their
        // height, only from the order in which they were created.
        GameObject& bubble = engine.Create("Bubble", &messages->gameObject());
        Rect(bubble, {540, 1200}, {1000, 100});
        GameObject& label = engine.Create("Text", &bubble);
        // At x 300 the label spans 150 to 450, wholly left of the middle; at x 800 it spans 650 to
        // 950, wholly right of it.
        Rect(label, {x, 1200}, {300, 80});
        label.AddComponent<Text>().SetText(text);
        label.SetActive(!typing);
    }
    // Hands back the button so that a test can listen for its click or hide it.
    Button& Option(const std::string& text, float y) {
        GameObject& object = engine.Create("Option " + text, options);
        Rect(object, {540, y}, {800, 100});
        object.AddComponent<Image>();
        GameObject& label = engine.Create("Label", &object);
        Rect(label, {540, y}, {700, 80});
        label.AddComponent<Text>().SetText(text);
        return object.AddComponent<Button>();
    }

    TestEngine engine;
    PlayerDriver driver;
    ChatReader chat;
    // Both point at objects that belong to the engine and are set in the constructor.
    RectTransform* messages = nullptr;
    GameObject* options = nullptr;
};

TEST_F(ChatReaderTest, ReadsTheShownBubblesInOrderWithWhoSaysThem) {
    Bubble("Well, hello.", 300);
    Bubble("Hi.", 800);
    // Its bubble is active but its text is not, so it must not appear among the lines.
    Bubble("Still typing", 300, true);
    EXPECT_EQ(chat.Lines(), (std::vector<ChatReader::Line>{{"Other", "Well, hello."}, {"Player", "Hi."}}));
    messages->gameObject().SetActive(false);
    EXPECT_EQ(chat.Lines(), std::vector<ChatReader::Line>{});
    EXPECT_FALSE(chat.IsShown());
}

TEST_F(ChatReaderTest, ChoosesAnOptionByItsIndexOrItsTextAndSaysWhatWasShownWhenThereIsNone) {
    std::vector<std::string> chosen;
    Option("Yes", 500).onClick.AddListener(HandlerList<>([&] { chosen.push_back("Yes"); }));
    Option("No", 300).onClick.AddListener(HandlerList<>([&] { chosen.push_back("No"); }));
    // Only shown options are counted: index 0 is Yes, 1 is No, and 2 is out of range although
    // three were created.
    Option("Hidden", 100).gameObject().SetActive(false);
    EXPECT_EQ(chat.Options(), (std::vector<std::string>{"Yes", "No"}));

    // Chosen in the reverse of the order shown, so the recorded No, Yes can only come from the
    // index and the text.
    EXPECT_TRUE(chat.Choose(1));
    EXPECT_TRUE(chat.Choose("Yes"));
    EXPECT_EQ(chosen, (std::vector<std::string>{"No", "Yes"}));

    const DriverResult missing = chat.Choose("Maybe");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.failure, "ChatReader: no option reads \"Maybe\" (shown: \"Yes\", \"No\")");
    EXPECT_FALSE(chat.Choose(2));
    // Still two clicks: neither failed choice pressed a button.
    EXPECT_EQ(chosen.size(), 2u);
}

}  // namespace
