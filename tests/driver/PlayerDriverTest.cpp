/*
 * Drives a TestEngine with PlayerDriver's single finger and checks what the game receives from it:
 * button clicks, touch phases by frame, and texts read back from the screen. The fixture supplies
 * an event system and a canvas, AddButton puts tappable buttons on it, and TouchProbe records
 * touches from inside the frame loop. Driver calls that fail return a message and also pass it to
 * the fixture's handler, so tests compare the two.
 */
#include "driver/PlayerDriver.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"

#include "tests/support/TestEngine.h"

namespace {

// Writes down, every frame, the first touch as the game sees it: "Began 100,200", "Moved ...".
class TouchProbe : public Component {
public:
    // Gains one entry per Update, so its length also tells how many frames ran.
    std::vector<std::string> seen;

protected:
    void Update() override {
        if (Input::touchCount() == 0) {
            seen.push_back("none");
            return;
        }
        const Touch touch = Input::GetTouch(0);
        // Indexed by the numeric value of touch.phase, so the order here must follow the enum's.
        static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        seen.push_back(std::string(kPhases[static_cast<int>(touch.phase)]) + " " +
                       std::to_string(static_cast<int>(touch.position.x)) + "," +
                       std::to_string(static_cast<int>(touch.position.y)));
    }
};

class PlayerDriverTest : public ::testing::Test {
protected:
    PlayerDriverTest() : driver(engine) {
        // Recording failures in a list lets the tests provoke them on purpose and count them.
        driver.SetFailureHandler([this](const std::string& message) { failures.push_back(message); });
        engine.Create("EventSystem").AddComponent<StandaloneInputModule>();
        canvas = &engine.Create("Canvas").AddComponent<Canvas>();
    }

    Button& AddButton(const std::string& name, glm::vec2 center) {
        GameObject& object = engine.Create(name, &canvas->gameObject());
        object.AddComponent<Image>();
        // The cast holds only if the object's transform is a RectTransform by now, so keep it
        // after the object is parented to the canvas and given its Image.
        auto& rect = static_cast<RectTransform&>(object.transform());
        rect.SetSizeDelta({200, 100});
        rect.SetPosition({center.x, center.y, 0});
        return object.AddComponent<Button>();
    }

    TestEngine engine;
    PlayerDriver driver;
    Canvas* canvas = nullptr;
    std::vector<std::string> failures;
};

TEST_F(PlayerDriverTest, TapsAShownButtonByItsName) {
    int clicks = 0;
    Button& start = AddButton("Start", {300, 400});
    // Adding 100 makes a hit on the wrong button stand out: the expected total is 1, while 101
    // would mean that both buttons were clicked.
    AddButton("Quit", {800, 400}).onClick.AddListener(HandlerList<>([&] { clicks += 100; }));
    start.onClick.AddListener(HandlerList<>([&] { ++clicks; }));

    ASSERT_TRUE(driver.Tap("Start"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(failures.empty());
}

TEST_F(PlayerDriverTest, TappingWhatIsNotShownFailsAndSaysWhat) {
    AddButton("Start", {300, 400}).gameObject().SetActive(false);

    DriverResult result = driver.Tap("Start");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.failure, "PlayerDriver: cannot tap Start: no such UI element is shown");
    // The handler gets the same text as the result, and gets it once.
    EXPECT_EQ(failures, std::vector<std::string>{result.failure});
}

// A name or path that finds nothing gets the nearest one shown: a misspelt name, a path whose first
// part is misspelt (the rest kept), a path misspelt below a parent that is there; nothing near, no hint.
TEST_F(PlayerDriverTest, TappingAMisspeltNameSuggestsTheNearestShownOne) {
    AddButton("Start", {300, 400});
    // Its name matches the tapped "Hidden Menu" exactly, yet being inactive it is neither tapped
    // nor offered as a hint.
    AddButton("Hidden Menu", {800, 400}).gameObject().SetActive(false);
    const struct {
        const char* tapped;
        const char* failure;
    } cases[] = {
        {"Strat", "PlayerDriver: cannot tap Strat: no such UI element is shown (did you mean 'Start'?)"},
        {"Canvs/Start",
         "PlayerDriver: cannot tap Canvs/Start: no such UI element is shown (did you mean 'Canvas/Start'?)"},
        {"Canvas/Sart",
         "PlayerDriver: cannot tap Canvas/Sart: no such UI element is shown (did you mean 'Canvas/Start'?)"},
        {"Hidden Menu", "PlayerDriver: cannot tap Hidden Menu: no such UI element is shown"},
        {"Quit", "PlayerDriver: cannot tap Quit: no such UI element is shown"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.tapped);
        EXPECT_EQ(driver.Tap(row.tapped).failure, row.failure);
    }
}

TEST_F(PlayerDriverTest, HoldKeepsOneFingerDownForTheFramesAndThenLiftsIt) {
    auto& probe = engine.Create("Probe").AddComponent<TouchProbe>();
    // Hold steps the engine itself: three frames with the finger down, then one in which it lifts.
    // The extra Step adds the fifth entry, "none", which shows that no touch lingers.
    driver.Hold({100, 200}, 3);
    driver.Step();
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"Began 100,200", "Stationary 100,200",
                                                    "Stationary 100,200", "Ended 100,200", "none"}));
}

TEST_F(PlayerDriverTest, FingerMovesAreSeenInTheFollowingFrame) {
    auto& probe = engine.Create("Probe").AddComponent<TouchProbe>();
    driver.Press({10, 10});
    driver.Step();
    driver.MoveFinger({50, 60});
    driver.Step();
    // Release takes no position, so the touch ends where the finger was last moved, at 50,60.
    driver.Release();
    driver.Step();
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"Began 10,10", "Moved 50,60", "Ended 50,60"}));
}

TEST_F(PlayerDriverTest, StepUntilStopsWhenTheConditionHoldsOrGivesUpSayingWhatItAwaited) {
    const std::int64_t start = engine.time().frameCount;
    // The condition comes true after 5 frames, well inside the limit of 10, so the frame count
    // below shows that waiting stops at once and does not use up the limit.
    ASSERT_TRUE(driver.StepUntil([&] { return engine.time().frameCount - start >= 5; }, 10, "five frames"));
    EXPECT_EQ(engine.time().frameCount - start, 5);

    DriverResult result = driver.StepUntil([] { return false; }, 7, "the door to open");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.failure, "PlayerDriver: gave up after 7 frames waiting for the door to open");
    // The 5 frames of the first wait plus the full 7 of the one that gave up.
    EXPECT_EQ(engine.time().frameCount - start, 12);
    // A single entry also proves that the successful wait reported nothing.
    EXPECT_EQ(failures, std::vector<std::string>{result.failure});
}

TEST_F(PlayerDriverTest, ReadsTheTextsShownAndNotTheHiddenOnes) {
    GameObject& label = engine.Create("Counter", &canvas->gameObject());
    label.AddComponent<Text>().SetText("1/3");
    EXPECT_EQ(driver.screen().TextOf("Counter"), "1/3");
    EXPECT_EQ(driver.screen().TextOf("Canvas/Counter"), "1/3");
    label.SetActive(false);
    // A hidden text reads as no value at all, which callers can tell apart from a shown but blank
    // one.
    EXPECT_EQ(driver.screen().TextOf("Counter"), std::nullopt);
    EXPECT_FALSE(driver.screen().IsShown("Counter"));
}

}  // namespace
