#include "app/core/LiveReload.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "game/GameContent.h"

#include "app/core/DialoguePreview.h"
#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/window/WindowFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSecond = 60;  // frames

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The baker's dialogue previewed in a real window from a copy of the content, which the test edits
// as a writer would while the game runs.
class LiveReloadWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        fs::copy(PACTUM_CONTENT_DIR, content.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        script = content.Path() + "/dialogue/Baker.yarn";
        LoadGameContent(engine, content.Path());
        std::string error;
        ASSERT_TRUE(StartDialoguePreview(engine, {script, "", "Baker"}, error)) << error;
        engine.Module<LiveReload>().Watch();
        driver = std::make_unique<PlayerDriver>(engine);
        driver->SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        chat = std::make_unique<ChatReader>(*driver);
    }

    bool ChatShows(const std::string& part) const {
        for (const ChatReader::Line& line : chat->Lines()) {
            if (line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    bool Logged(LogLevel level, const std::string& part) {
        for (const std::string& message : engine.Logger().Messages(level)) {
            if (message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    TempFolder content;
    std::string script;
    std::unique_ptr<PlayerDriver> driver;
    std::unique_ptr<ChatReader> chat;
};

}  // namespace

// A saved edit to the running dialogue shows its new line within a second, with one log line that
// names the file; a broken save keeps the dialogue going and shows the compiler's message (with the
// file and line) on screen until the next good save takes it away.
TEST_F(LiveReloadWindowTest, AnEditedScriptShowsItsNewLineAndABrokenOneItsProblem) {
    constexpr const char* kOld = "If you are here for the cheap rolls, they are gone.";
    constexpr const char* kNew = "Fresh from the oven: the cheap rolls are back.";
    ASSERT_TRUE(driver->StepUntil([&] { return ChatShows(kOld); }, 10 * kSecond, "the baker's first line"));
    const std::string original = ReadFile(script);
    std::string edited = original;
    edited.replace(edited.find(kOld), std::string(kOld).size(), kNew);
    WriteFile(script, edited);
    // Reloaded within a second of the save: the baker's asset and the preview's program both take
    // it, and the dialogue starts its node again...
    constexpr const char* kReloaded =
        "LiveReload: reloaded dialogue/Baker.yarn (2 programs, 1 running dialogue restarted at its node)";
    EXPECT_TRUE(driver->StepUntil([&] { return Logged(LogLevel::Info, kReloaded); }, kSecond, "the reload"));
    // ...whose first line then comes at the chat's own pace.
    EXPECT_TRUE(
        driver->StepUntil([&] { return ChatShows(kNew); }, 8 * kSecond, "the edited line in the chat"));

    WriteFile(script, edited + "title: Broken\n---\n<<if $evilness > 1>>\nNever closed.\n===\n");
    const ScreenReader& screen = driver->screen();
    EXPECT_TRUE(driver->StepUntil([&] { return screen.IsShown(LiveReload::kProblemText); }, kSecond,
                                  "the reload problem on screen"));
    const std::string shown = screen.TextOf(LiveReload::kProblemText).value_or("");
    EXPECT_NE(shown.find("dialogue/Baker.yarn is not reloaded, the last good version plays on"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("dialogue/Baker.yarn:"), std::string::npos) << shown;  // the compiler's file:line
    EXPECT_TRUE(Logged(LogLevel::Warning, "LiveReload: dialogue/Baker.yarn is not reloaded"));
    // The band is drawn across the top of the game, over the dialogue: dark, with a red cast.
    Render(1);
    const glm::vec3 band = Around({8.0f, static_cast<float>(height) - 8.0f}, 2);
    EXPECT_LT(band.r + band.g + band.b, 150.0f) << band.r << " " << band.g << " " << band.b;
    EXPECT_TRUE(ChatShows(kNew));  // the last good version plays on

    WriteFile(script, original);
    EXPECT_TRUE(driver->StepUntil([&] { return !screen.IsShown(LiveReload::kProblemText); }, kSecond,
                                  "the problem to go with the good save"));
    EXPECT_TRUE(driver->StepUntil([&] { return ChatShows(kOld); }, 5 * kSecond, "the first line again"));
}
