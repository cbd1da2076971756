#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/core/ReplayRun.h"
#include "app/desktop/SdlFrontEnd.h"
#include "tests/support/TestEngine.h"
#include "tests/window/WindowFixture.h"

namespace {

// A window whose F10 saves the recorder's replay, as the game's own window does.
class ReplayWindowTest : public WindowTest {
protected:
    void SetUp() override {
        recorder.Begin(1, PACTUM_CONTENT_DIR, engine.dataFolder(), 0, 0);
        DesktopOptions options;
        options.width = 450;
        options.height = 800;
        options.dataFolder = engine.dataFolder();
        options.saveReplay = [this](const std::string& path) {
            saved.push_back(path);
            return SaveReplay(recorder.Snapshot(60.0f), path);
        };
        std::string error;
        window = SdlFrontEnd::Create(engine, options, error);
        ASSERT_NE(window, nullptr) << error;
    }

    ReplayRecorder& recorder = engine.Module<ReplayRecorder>();
    std::vector<std::string> saved;
};

}  // namespace

// F10 in the window writes the play so far, with a click the window took, and marks where its last
// minute begins: 70 s of frames of 0.1 s, so the mark is at frame 100.
TEST_F(ReplayWindowTest, F10SavesThePlaySoFarWithItsLastMinuteMarked) {
    for (int frame = 0; frame < 700; ++frame) {
        if (frame == 650) {
            PushMouse(SDL_MOUSEBUTTONDOWN, 225, 400);
            PushMouse(SDL_MOUSEBUTTONUP, 225, 400);
        }
        window->PumpEvents();
        window->Frame(0.1f);
    }
    PushKey(SDLK_F10);
    window->PumpEvents();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(std::filesystem::path(saved[0]).parent_path(),
              std::filesystem::path(engine.dataFolder()) / "replays");
    std::ifstream in(saved[0], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const std::optional<Replay> replay = ReadReplay(text, error);
    ASSERT_TRUE(replay.has_value()) << error;
    EXPECT_EQ(replay->seed, 1u);
    ASSERT_EQ(replay->frames.size(), 700u);
    EXPECT_EQ(replay->mark, 100);
    EXPECT_EQ(replay->frames[0].screenWidth, 450);  // the game's area of the window
    // The click came before frame 650: the press, and its release (held for the next snapshot).
    std::vector<TouchPhase> phases;
    for (const InputEvent& event : replay->frames[650].events) {
        if (event.kind == InputEvent::Kind::Touch) {
            phases.push_back(event.phase);
        }
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}
