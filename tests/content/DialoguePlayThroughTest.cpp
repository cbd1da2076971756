#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"

#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr int kSecondsOfFrames = 60;

// The real game from its first scene, played only through the driver: what the chat shows is read
// off the screen, options are tapped, the contract is signed with the finger. Every line read is
// written to the log as "Chat: <speaker>: <text>".
class DialoguePlayThrough : public testing::Test {
protected:
    DialoguePlayThrough() : _driver(_engine), _chat(_driver) {
        _driver.SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        LoadGameContent(_engine, PACTUM_SOURCE_DIR "/content");
        _engine.Module<SceneManager>().LoadSceneAsync("Boot");
    }

    // Logs the lines that appeared since the last call and returns them.
    std::vector<std::string> NewLines() {
        std::vector<std::string> fresh;
        const std::vector<ChatReader::Line> lines = _chat.Lines();
        for (std::size_t i = _logged; i < lines.size(); ++i) {
            fresh.push_back(ChatReader::Format(lines[i]));
            Log::Info("Chat: " + fresh.back());
        }
        _logged = lines.size();
        return fresh;
    }
    // Waits for the options, logging the lines that came before them, then taps one.
    void Answer(const std::string& option) {
        ASSERT_TRUE(_chat.WaitForOptions(30 * kSecondsOfFrames));
        NewLines();
        Log::Info("Chat: options " + Join(_chat.Options()) + "; choosing \"" + option + "\"");
        ASSERT_TRUE(_chat.Choose(option)) << Join(_chat.Options());
    }
    static std::string Join(const std::vector<std::string>& texts) {
        std::string joined;
        for (const std::string& text : texts) {
            joined += (joined.empty() ? "" : " | ") + text;
        }
        return joined;
    }
    // The evil meter's bar as the screen shows it, in pixels.
    float BarWidth() const {
        GameObject* bar = _driver.screen().FindObject("Dialogue Interface/Evil Meter/Fill");
        auto rect = bar != nullptr ? _driver.screen().ScreenRectOfUi(*bar) : std::nullopt;
        return rect ? rect->max.x - rect->min.x : -1.0f;
    }
    std::vector<std::string> ChatLog() const {
        std::vector<std::string> lines;
        for (const LogEntry& entry : Log::Current().Entries()) {
            if (entry.level == LogLevel::Info && entry.message.rfind("Chat: ", 0) == 0 &&
                entry.message.rfind("Chat: options", 0) != 0) {
                lines.push_back(entry.message.substr(6));
            }
        }
        return lines;
    }

    TestEngine _engine;
    PlayerDriver _driver;
    ChatReader _chat;
    std::size_t _logged = 0;
};

TEST_F(DialoguePlayThrough, TheOpeningDialogueIsReadAnsweredSignedAndWon) {
    ASSERT_TRUE(_chat.WaitForLines(1, 20 * kSecondsOfFrames));
    Answer("Where am I?");
    const float startWidth = BarWidth();
    Answer("Sounds fair.");
    // The evil icon flies to the meter and the bar grows when it lands: half way, for +0.5.
    ASSERT_TRUE(_driver.StepUntil([&] { return BarWidth() > startWidth + 250.0f; }, 3 * kSecondsOfFrames,
                                  "the evil meter to grow"));
    ASSERT_TRUE(_chat.DrawStroke("Contract Paper", 30 * kSecondsOfFrames));
    EXPECT_FALSE(_chat.IsShown());                        // the chat is hidden while signing
    EXPECT_TRUE(_driver.screen().IsShown("Brush Mark"));  // the stroke inked the sheet
    ASSERT_TRUE(_chat.PressFinish(5 * kSecondsOfFrames));
    Answer("When do I start?");
    ASSERT_TRUE(_driver.StepUntil([&] { return _driver.screen().IsShown("Win Banner"); },
                                  20 * kSecondsOfFrames, "the win banner"));
    NewLines();
    ASSERT_TRUE(_driver.StepUntil([&] { return !_chat.IsShown() && !_driver.screen().IsShown("Close-up"); },
                                  20 * kSecondsOfFrames, "the dialogue to close"));
    EXPECT_EQ(ChatLog(),
              (std::vector<std::string>{
                  "Other: Psst. Down here. No, lower. Lower still.",
                  "Other: There you are. Fresh from the furnace and already late.",
                  "Player: Where exactly am I?",
                  "Other: The surface! Sunshine, birdsong, people with soft and unsigned souls.",
                  "Other: Here is the job. Villagers up there want things. Rain, fame, a loaf that rises.",
                  "Other: We give them what they want.",
                  "Other: They give us what we want. ",  // the picture cut out of the line
                  "Player: Sounds almost fair.",
                  "Other: Almost fair is the best kind of fair.",
                  "Other: Walk up to someone and stay close until your ring fills. Then talk.",
                  "Other: Every deal ends with a signature. Practise yours now.",
                  "Other: Lovely penmanship. Very binding.",
                  "Player: When do I start?",
                  "Other: That is the spirit. Well, technically, you are the spirit.",
                  "Other: Off you go. Bring me souls, not excuses.",
              }));
    EXPECT_EQ(_engine.Errors(), std::vector<std::string>{});
}

// A refused deal leaves the character in the level, uncounted; walking off and back opens its
// dialogue again.
TEST_F(DialoguePlayThrough, ALostDialogueLeavesTheCharacterToBeTalkedToAgain) {
    ChatReader::Playthrough opening;
    opening.answers = {"Who are you?", "Sounds awful.", "Can I quit later?"};
    ASSERT_TRUE(_chat.PlayDialogue(opening));
    ASSERT_TRUE(_driver.DragToward("Baker", 1.5f));
    ChatReader::Playthrough refusal;
    refusal.answers = {"Bread rises if you ask nicely.", "You should go."};
    std::vector<std::string> lines;
    refusal.onLine = [&](const ChatReader::Line& line) {
        lines.push_back(ChatReader::Format(line));
    };
    ASSERT_TRUE(_chat.PlayDialogue(refusal));
    EXPECT_EQ(lines.back(), "Other: Home? To my flat bread? How cruel.");
    _driver.Step(6 * kSecondsOfFrames);  // long past any ending
    EXPECT_TRUE(_driver.screen().IsShown("Baker"));
    EXPECT_EQ(_driver.screen().TextOf("Character Counter"), "0/3");

    ASSERT_TRUE(_driver.DragToward("Guard", 1.5f));
    ASSERT_TRUE(_driver.DragToward("Baker", 1.5f));
    ASSERT_TRUE(_driver.StepUntil([&] { return _driver.screen().IsShown("Close-up"); }, 3 * kSecondsOfFrames,
                                  "the baker's dialogue to open again"));
    EXPECT_EQ(_engine.Errors(), std::vector<std::string>{});
}

// On the real contract: a dot is no signature, a stroke is, and the clear button takes it back.
TEST_F(DialoguePlayThrough, TheSealWaitsForAStrokeAndClearTakesItAway) {
    ASSERT_TRUE(_chat.WaitForLines(1, 20 * kSecondsOfFrames));
    Answer("Where am I?");
    Answer("Sounds fair.");
    const ScreenReader& screen = _driver.screen();
    ASSERT_TRUE(_driver.StepUntil([&] { return screen.IsShown("Contract Paper"); }, 30 * kSecondsOfFrames,
                                  "the contract"));
    const auto paper = screen.ScreenRectOfUi(*screen.FindObject("Contract Paper"));
    ASSERT_TRUE(paper);
    _driver.TapAt(paper->At({0.5f, 0.3f}));
    _driver.Step(30);
    EXPECT_TRUE(screen.IsShown("Brush Mark"));  // the dot is inked
    EXPECT_FALSE(screen.IsShown("Finish Button"));
    EXPECT_TRUE(screen.IsShown("Clear Button"));

    ASSERT_TRUE(_chat.DrawStroke("Contract Paper", kSecondsOfFrames));
    EXPECT_TRUE(screen.IsShown("Finish Button"));
    ASSERT_TRUE(_driver.Tap("Clear Button"));
    EXPECT_FALSE(screen.IsShown("Brush Mark"));
    EXPECT_FALSE(screen.IsShown("Finish Button"));
    EXPECT_FALSE(screen.IsShown("Clear Button"));
    EXPECT_TRUE(screen.IsShown("Contract Paper"));  // still signing

    ASSERT_TRUE(_chat.DrawSignature("Contract Paper", kSecondsOfFrames));
    ASSERT_TRUE(_chat.WaitForOptions(30 * kSecondsOfFrames));  // the script went on after the seal
    EXPECT_FALSE(screen.IsShown("Contract Paper"));
}

}  // namespace
