#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"

#include "tests/content/GameOnPhone.h"

namespace {

// With more lines than the chat shows, a finger dragged down over the chat brings the earlier
// lines back into view.
TEST(ChatScroll, ADragDownOverTheChatScrollsBackToEarlierLines) {
    GameOnPhone game;
    PlayerDriver& driver = game.driver;
    ChatReader& chat = game.chat;
    const ScreenReader& screen = driver.screen();
    ASSERT_TRUE(game.ReachLevelOne());
    // The opening's first answers, until the chat holds more lines than it shows.
    for (int answer = 0; answer < 6; ++answer) {
        ASSERT_TRUE(chat.WaitForOptions(3600));
        if (chat.Lines().size() >= 6) {
            break;
        }
        ASSERT_TRUE(chat.Choose(0));
    }
    driver.Step(60);  // the chat has scrolled to its newest line

    GameObject* messages = screen.FindObject("Messages");
    ASSERT_TRUE(messages != nullptr && !messages->children().empty());
    const GameObject& first = *messages->children().front();
    const auto view = screen.ScreenRectOfUi(*screen.FindObject("Chat View"));
    const auto before = screen.ScreenRectOfUi(first);
    ASSERT_TRUE(view && before);
    ASSERT_GT(before->min.y, view->max.y - 1.0f) << "the first line has scrolled out of the top";

    const glm::vec2 start = view->At({0.5f, 0.8f});
    const float reach = view->max.y - view->min.y;
    driver.Press(start);
    driver.Step();
    for (int frame = 1; frame <= 20; ++frame) {
        driver.MoveFinger(start - glm::vec2(0.0f, reach * 0.7f * static_cast<float>(frame) / 20.0f));
        driver.Step();
    }
    driver.Release();
    driver.Step();
    const auto after = screen.ScreenRectOfUi(first);
    ASSERT_TRUE(after);
    EXPECT_LT(after->max.y, before->max.y - reach * 0.3f) << "the lines moved down with the finger";
    EXPECT_LT(after->min.y, view->max.y) << "the first line is back in view";
}

}  // namespace
