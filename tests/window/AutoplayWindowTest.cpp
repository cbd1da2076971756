#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/AutoplayBot.h"
#include "driver/PlayerDriver.h"
#include "tests/window/ContentLook.h"

namespace {

// The bot driving the game's window: each frame it steps is one the window takes its events for and
// draws, so a person watching sees the bot play.
class AutoplayWindowTest : public ContentWindowTest {};

TEST_F(AutoplayWindowTest, EveryFrameTheBotStepsIsDrawnInTheWindow) {
    StartGame();
    PlayerDriver driver(engine);
    int drawn = 0;
    driver.SetFrameStepper([&](float seconds) {
        window->PumpEvents();
        window->Frame(seconds);
        ++drawn;
    });
    std::vector<std::string> transcript;
    AutoplayOptions options;
    options.levels = 1;
    options.onLine = [&](const std::string& line) {
        transcript.push_back(line);
    };
    // Enough to see: the bot has answered the opening and the chat shows its answer.
    options.stopReason = [&]() -> std::string {
        const bool answered = std::any_of(transcript.begin(), transcript.end(), [](const std::string& line) {
            return line.rfind("  Player: ", 0) == 0;
        });
        return answered ? "answered" : "";
    };
    const std::int64_t before = engine.time().frameCount;
    const AutoplayResult result = AutoplayBot(driver, options).Run();
    EXPECT_EQ(result.failure, "answered");
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(engine.time().frameCount - before, drawn);
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), "dialogue with Stranger"), transcript.end());
}

}  // namespace
