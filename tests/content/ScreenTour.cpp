/*
 * Plays the game on one phone and audits the layout of each screen it stops at, gathering the rows
 * for the caller to judge. A first run goes through level one: its opening dialogue, the level,
 * both panels, the characters and the completion screen. A second run starts at level 6 for the
 * bonus screen. A `Run` joins the game with its audit and remembers which one-time screens it has
 * already taken. If level one or one of its characters can't be reached, the tour ends early with
 * the rows it has.
 */
#include "tests/content/ScreenTour.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "tests/content/GameOnPhone.h"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"
#include "game/variables/IntVariable.h"

#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"
#include "tests/support/TestEngine.h"

namespace {

// The colour at the middle of a sprite's picture (the fill of a sliced bubble or button), read
// once per picture.
Color SpriteCentreColor(const Sprite& sprite) {
    // Lives as long as the process, so phones toured later reuse the colours. A picture that can't
    // be read is stored as white too, and so is reported only once.
    static std::map<std::string, Color> read;
    const auto found = read.find(sprite.imagePath());
    if (found != read.end()) {
        return found->second;
    }
    Color colour = Color::kWhite;
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::string path = PACTUM_SOURCE_DIR "/content/" + sprite.imagePath();
    if (unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4)) {
        // Four channels are requested from the loader, so a pixel is four bytes whatever the file
        // holds. For a picture 100 wide and 60 high the middle is row 30, column 50, at byte 4 *
        // (30 * 100 + 50) = 12200.
        const unsigned char* p = pixels + 4 * (static_cast<std::size_t>(height / 2) * width + width / 2);
        colour = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        stbi_image_free(pixels);
    } else {
        ADD_FAILURE() << "cannot read the picture " << path;
    }
    read.emplace(sprite.imagePath(), colour);
    return colour;
}

LayoutAudit::Rules AuditRules() {
    LayoutAudit::Rules rules;
    rules.spriteColor = SpriteCentreColor;
    return rules;
}

// One run of the game on the real content, seen on one phone.
struct Run : GameOnPhone {
    // The level and `prepare` have to take effect before Start(), which is why the base is told
    // not to start by itself. `prepare` comes second and can override the level; a level of 0
    // leaves the current one alone.
    explicit Run(const PhoneScreen& phone, const std::function<void(TestEngine&)>& prepare, int level = 0)
        : GameOnPhone(phone, false), audit(driver.screen(), AuditRules()) {
        if (level > 0) {
            if (auto* current = engine.Module<AssetDatabase>().Find<IntVariable>("CurrentLevel")) {
                current->SetValue(level);
            }
        }
        if (prepare) {
            prepare(engine);
        }
        Start();
    }

    // Audits the screen once it has settled: when two frames in a row show the same rows (the
    // figures hold every rectangle), so a bubble popping in or a panel sliding up is judged where
    // it comes to rest.
    void Audit(const std::string& screenName, std::vector<LayoutAudit::Row>& rows) {
        // Only the last set of rows is kept. A screen still moving after kSettleFrames steps is
        // judged as it then stands.
        std::vector<LayoutAudit::Row> seen = audit.Check(screenName);
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            driver.Step();
            std::vector<LayoutAudit::Row> next = audit.Check(screenName);
            const bool same =
                std::equal(seen.begin(), seen.end(), next.begin(), next.end(),
                           [](const LayoutAudit::Row& a, const LayoutAudit::Row& b) {
                               return a.element == b.element && a.rule == b.rule && a.figure == b.figure;
                           });
            seen = std::move(next);
            if (same) {
                break;
            }
        }
        rows.insert(rows.end(), seen.begin(), seen.end());
    }
    static constexpr int kSettleFrames = 120;

    // Plays the dialogue that is open: each answer by its text (the top one after they run out),
    // auditing the run's first choice of three answers as `choiceScreen` and its first contract as
    // "contract".
    void PlayDialogue(std::vector<std::string> answers, const std::string& choiceScreen,
                      std::vector<LayoutAudit::Row>& rows) {
        ChatReader::Playthrough play;
        play.answers = std::move(answers);
        // The flags belong to the run, not to the dialogue, so a later dialogue adds a choice only
        // if none was audited before. An empty `choiceScreen` turns the choice audit off.
        play.beforeAnswer = [&] {
            if (!choiceSeen && !choiceScreen.empty() && chat.Options().size() == 3) {
                choiceSeen = true;
                Audit(choiceScreen, rows);
            }
        };
        play.beforeSigning = [&] {
            if (!contractSeen) {
                contractSeen = true;
                Audit("contract", rows);
            }
        };
        ASSERT_TRUE(chat.PlayDialogue(play));
    }

    LayoutAudit audit;
    bool choiceSeen = false;
    bool contractSeen = false;
};

bool Opens(PlayerDriver& driver, const std::string& button, const std::string& shows) {
    return driver.Tap(button) &&
           driver.StepUntil([&] { return driver.screen().IsShown(shows); }, 120, shows + " to open");
}

}  // namespace

const std::vector<PhoneScreen>& PhoneScreens() {
    // Sizes and insets are in pixels, the named size times the scale: 390 * 3 = 1170 wide, and an
    // inset of 47 * 3 = 141. At 2.6 the width is rounded, 412 * 2.6 = 1071.2 to 1071.
    static const std::vector<PhoneScreen> phones = {
        {"320x568@2", 640, 1136, 2.0f, {}},
        {"375x667@2", 750, 1334, 2.0f, {}},
        {"390x844@3_notch", 1170, 2532, 3.0f, {47.0f * 3.0f, 0.0f, 34.0f * 3.0f, 0.0f}},
        {"412x915@2.6", 1071, 2379, 2.6f, {}},
        {"430x932@3", 1290, 2796, 3.0f, {}},
        {"768x1024@2", 1536, 2048, 2.0f, {}},
        {"540x960_window", 540, 960, 1.0f, {}},
    };
    return phones;
}

std::vector<LayoutAudit::Row> TourEveryScreen(const PhoneScreen& phone,
                                              const std::function<void(TestEngine&)>& prepare) {
    std::vector<LayoutAudit::Row> rows;
    {
        // The block ends this run, engine included, before the second one is built.
        Run run(phone, prepare);
        const ScreenReader& screen = run.driver.screen();
        if (!run.ReachLevelOne()) {
            return rows;
        }
        run.PlayDialogue(OpeningAnswers(), "three-answer choice", rows);
        run.Audit("level", rows);

        if (Opens(run.driver, "Settings Button", "Settings/Close")) {
            run.Audit("Settings", rows);
            run.driver.Tap("Settings/Close");
        }
        if (Opens(run.driver, "Shop Button", "Shop Panel/Close")) {
            run.Audit("Shop", rows);
            run.driver.Tap("Shop Panel/Close");
            // The walk to the characters comes next, and a drag doesn't move the player while the
            // shop is open.
            run.driver.StepUntil([&] { return !screen.IsShown("Shop Panel"); }, 120, "the shop to close");
        }

        for (const CharacterWay& character : LevelOneCharacters()) {
            if (!run.driver.DragToward(character.name, 1.5f)) {
                return rows;
            }
            run.PlayDialogue(character.answers, "three-answer choice", rows);
        }
        if (run.driver.StepUntil([&] { return screen.IsShown("Level Complete/Banner"); }, 12 * 60,
                                 "the completion screen")) {
            run.Audit("completion screen", rows);
        }
    }
    {
        Run run(phone, prepare, 6);
        if (run.driver.StepUntil([&] { return run.driver.screen().IsShown("Bonus Button"); }, 600,
                                 "the bonus level")) {
            run.Audit("bonus level", rows);
            run.driver.Tap("Bonus Button");
            // With no answers given, the top one is taken each time. This run's flags start unset,
            // so a contract met here is audited again under the same name, while the choice has
            // its own.
            run.PlayDialogue({}, "bonus three-answer choice", rows);
        }
    }
    return rows;
}
