/*
 * Plays the opening dialogue through the driver and compares the pixels in the window with what
 * the UI objects say they should show. The fixture builds the driver, then the chat reader on top
 * of it, and then starts the game. The tests wait for lines and options with a frame limit, choose
 * answers by their text, and call Look before reading pixels, since those come from the last
 * rendered frame. One test checks the bubbles and an option button, the other the ink that a
 * stroke leaves on the contract.
 */
#include <stb/stb_image.h>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"
#include "tests/window/ContentLook.h"

namespace {

// The frames in one second at 1/60 s each, so a limit of 20 * kSecondsOfFrames is 1200 frames.
constexpr int kSecondsOfFrames = 60;

// The opening dialogue, played through the driver in a real window from the game's first scene.
class DialogueWindowTest : public ContentWindowTest {
protected:
    // The failure handler is in place before the game starts, so a wait that fails in the driver
    // is reported as a test failure.
    void SetUp() override {
        ContentWindowTest::SetUp();
        driver = std::make_unique<PlayerDriver>(engine);
        driver->SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
        chat = std::make_unique<ChatReader>(*driver);
        StartGame();
    }
    // Draws the frame the driver stepped to and reads it.
    void Look() { Render(1); }
    // The colour an image shows at a point inside its rectangle, away from its text: near the
    // left edge, half way up.
    glm::vec3 ImageColourInside(const GameObject& object) {
        const auto rect = driver->screen().ScreenRectOfUi(object);
        EXPECT_TRUE(rect.has_value()) << object.Name();
        if (!rect) {
            return glm::vec3(-1);
        }
        // For a rectangle from (20, 100) to (220, 160) this is the point (28, 130).
        const glm::vec2 at{rect->min.x + 8.0f, (rect->min.y + rect->max.y) * 0.5f};
        return Around(at, 1);
    }
    static glm::vec3 Bytes(Color c) { return {c.r * 255.0f, c.g * 255.0f, c.b * 255.0f}; }
    // The colour an image is drawn in: its tint times its sprite's flat colour, or times the middle
    // of its sprite's picture.
    static glm::vec3 DrawnColour(const Image& image) {
        // Without a sprite, or when its picture cannot be loaded, s stays white and the result is
        // the tint alone.
        Color c = image.color();
        Color s = Color::kWhite;
        if (image.sprite() != nullptr && image.sprite()->IsFlatColor()) {
            s = image.sprite()->flatColor();
        } else if (image.sprite() != nullptr) {
            int w = 0;
            int h = 0;
            int n = 0;
            const std::string path = std::string(PACTUM_CONTENT_DIR) + "/" + image.sprite()->imagePath();
            // Asking for 4 channels fixes the pixel size at 4 bytes whatever the file holds. In a
            // picture 4 wide and 2 high the middle pixel is row 1, column 2, at byte (1 * 4 + 2) *
            // 4 = 24.
            if (unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4)) {
                const unsigned char* p =
                    pixels + (static_cast<std::size_t>(h / 2) * static_cast<std::size_t>(w) +
                              static_cast<std::size_t>(w / 2)) *
                                 4;
                s = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
                stbi_image_free(pixels);
            }
        }
        return Bytes({c.r * s.r, c.g * s.g, c.b * s.b, c.a});
    }

    // The chat reader is built on the driver, so it is declared after it and destroyed before it.
    std::unique_ptr<PlayerDriver> driver;
    std::unique_ptr<ChatReader> chat;
};

class ChatTest : public DialogueWindowTest {};
class ContractTest : public DialogueWindowTest {};

TEST_F(ChatTest, BubblesAndOptionsAreDrawnInTheChatArea) {
    ASSERT_TRUE(chat->WaitForLines(1, 20 * kSecondsOfFrames));
    ASSERT_TRUE(chat->WaitForOptions(30 * kSecondsOfFrames));
    ASSERT_TRUE(chat->Choose("Where am I?"));
    // Waiting for the next options lets the reply to the first choice arrive, so there are several
    // bubbles to look at.
    ASSERT_TRUE(chat->WaitForOptions(30 * kSecondsOfFrames));
    Look();
    SavePicture("chat");
    GameObject* messages = driver->screen().FindObject("Messages");
    ASSERT_NE(messages, nullptr);
    GameObject* viewObject = driver->screen().FindObject("Chat View");
    ASSERT_NE(viewObject, nullptr);
    const auto view = driver->screen().ScreenRectOfUi(*viewObject);
    ASSERT_TRUE(view.has_value());
    int bubbles = 0;
    for (const auto& child : messages->children()) {
        const Image* image = child->GetComponentInChildren<Image>();
        const auto rect = driver->screen().ScreenRectOfUi(*child);
        // A bubble counts only when it lies wholly inside the view: with a view from y 100 to 600,
        // one from 580 to 640 is skipped, as its middle could be clipped.
        if (image == nullptr || !rect || rect->min.y < view->min.y || rect->max.y > view->max.y) {
            continue;  // scrolled out of the view (clipped)
        }
        SCOPED_TRACE(child->Name());
        const glm::vec3 seen = ImageColourInside(image->gameObject());
        const glm::vec3 want = DrawnColour(*image);
        const auto r = driver->screen().ScreenRectOfUi(image->gameObject());
        EXPECT_TRUE(Near(seen, want, 30))
            << seen.r << " " << seen.g << " " << seen.b << " want " << want.r << " " << want.g << " "
            << want.b << " at " << r->min.x << "," << r->min.y << " " << r->max.x << "," << r->max.y << " "
            << image->gameObject().Name();
        ++bubbles;
    }
    // Without this minimum the loop would pass even if it had skipped every bubble.
    EXPECT_GE(bubbles, 2);
    // Each option button shows its colour and its text.
    for (const std::string& option : chat->Options()) {
        SCOPED_TRACE(option);
        EXPECT_FALSE(option.empty());
    }
    GameObject* first = driver->screen().FindObject("Options/Option 1");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Near(ImageColourInside(*first), DrawnColour(*first->GetComponent<Image>()), 30));
    const auto button = driver->screen().ScreenRectOfUi(*first);
    ASSERT_TRUE(button.has_value());
    // The inset keeps the button's border out of the count, and only pixels bright in both green
    // and blue are taken as label.
    const int light = Count(button->min + glm::vec2(10, 4), button->max - glm::vec2(10, 4),
                            [](glm::vec3 c) { return c.g > 180 && c.b > 160; });
    EXPECT_GT(light, 30) << "the option's white label";
}

TEST_F(ContractTest, TheStrokeInksThePaperAlongItsPath) {
    ASSERT_TRUE(chat->WaitForLines(1, 20 * kSecondsOfFrames));
    ASSERT_TRUE(chat->WaitForOptions(30 * kSecondsOfFrames));
    ASSERT_TRUE(chat->Choose("Where am I?"));
    ASSERT_TRUE(chat->WaitForOptions(30 * kSecondsOfFrames));
    ASSERT_TRUE(chat->Choose("Sounds fair."));
    ASSERT_TRUE(driver->StepUntil([&] { return driver->screen().IsShown("Contract Paper"); },
                                  20 * kSecondsOfFrames, "the contract"));
    // Half a second more at 1/60 s a frame, before the sheet's rectangle is measured.
    driver->Step(30);
    GameObject* paper = driver->screen().FindObject("Contract Paper");
    ASSERT_NE(paper, nullptr);
    const auto sheet = driver->screen().ScreenRectOfUi(*paper);
    ASSERT_TRUE(sheet.has_value());
    // The stroke goes across the middle of the sheet's lower half.
    const glm::vec2 bandFrom{sheet->min.x, sheet->min.y + (sheet->max.y - sheet->min.y) * 0.1f};
    const glm::vec2 bandTo{sheet->max.x, sheet->min.y + (sheet->max.y - sheet->min.y) * 0.45f};
    const auto ink = [](glm::vec3 c) {
        return c.r < 80 && c.g < 80 && c.b < 110;
    };
    Look();
    // The sheet may already have dark pixels in the band, so the stroke is measured by the
    // increase and not by the total.
    const int before = Count(bandFrom, bandTo, ink);
    ASSERT_TRUE(chat->DrawStroke("Contract Paper", 30 * kSecondsOfFrames));
    Look();
    SavePicture("contract");
    const int after = Count(bandFrom, bandTo, ink);
    EXPECT_GT(after, before + 300) << before << " dark pixels before the stroke, " << after << " after";
}

}  // namespace
