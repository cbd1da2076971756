#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Asset.h"
#include "engine/scenes/SceneManager.h"

#include "game/variables/IntVariable.h"

#include "tests/content/GameOnPhone.h"

namespace {

constexpr float kNear = 6.0f;       // characters this close to the player (world units) are kept in view
constexpr float kHeight = 2.0f;     // a character's feet to the top of its head
constexpr float kMarginPx = 0.04f;  // of the screen's smaller side, kept clear around what is framed

// Each level the list plays, with the characters it places under World.
struct LevelRow {
    int level;
    std::vector<std::string> characters;
};

void PrintTo(const LevelRow& row, std::ostream* out) {
    *out << "level " << row.level;
}

const LevelRow kLevels[] = {
    {1, {"Baker", "Guard", "Fisher"}},   {2, {"Miller", "Smith", "Weaver"}}, {3, {"Priest", "Mayor"}},
    {4, {"Poet", "Sailor", "Gardener"}}, {5, {"Knight", "Alchemist"}},
};

// A level on a phone, reached as a player reaches it (level one past its opening dialogue), with
// what the level's camera is judged against: the ground's rectangle and the part of the screen the
// counters at the top leave free.
class LevelOnPhone {
public:
    LevelOnPhone(const PhoneScreen& phone, const LevelRow& level)
        : game(phone, false), _phone(phone), _level(level) {
        if (level.level > 1) {
            game.engine.Module<AssetDatabase>().Find<IntVariable>("CurrentLevel")->SetValue(level.level);
        }
        game.Start();
    }

    void Arrive() {
        if (_level.level == 1) {
            ASSERT_TRUE(game.ReachLevelOne());
            ASSERT_TRUE(game.PlayOpening());
        } else {
            const std::string scene = "Level" + std::to_string(_level.level);
            ASSERT_TRUE(driver.StepUntil(
                [&] {
                    return screen.IsShown("Character Counter") &&
                           game.engine.Module<SceneManager>().GetSceneByName(scene);
                },
                600, scene + " on the screen"));
        }
        driver.Step(120);  // the camera settles (level one: comes back from the dialogue's shot)

        GameObject* ground = screen.FindObject("World/Ground");
        ASSERT_NE(ground, nullptr);
        groundCentre = ground->transform().position();
        groundHalf = ground->transform().lossyScale() * 5.0f;  // the plane is ten units across
        size = screen.ScreenSize();
        margin = kMarginPx * std::min(size.x, size.y);
        // The free part lies below the lowest of the counters at the top.
        freeTop = size.y;
        for (const char* hud : {"Character Counter", "Coin Counter", "Shop Button", "Settings Button"}) {
            GameObject* object = screen.FindObject(hud);
            ASSERT_NE(object, nullptr) << hud;
            const auto rect = screen.ScreenRectOfUi(*object);
            ASSERT_TRUE(rect) << hud;
            freeTop = std::min(freeTop, rect->min.y);
        }
    }

    // Holds the finger down at the lower middle of the screen and drags it by `drag` (screen
    // widths) for `frames`, then lets go and lets the camera settle.
    void Walk(glm::vec2 drag, int frames) {
        const glm::vec2 start = size * glm::vec2(0.5f, 0.3f);
        driver.Press(start);
        driver.Step();
        driver.MoveFinger(start + drag * size.x);
        driver.Step(frames);
        driver.Release();
        driver.Step(30);
    }

    // The player and the characters near it are seen whole (feet and head) below the counters, a
    // margin inside the screen, and every corner of the screen looks at the ground.
    void Judge(const std::string& when) {
        SCOPED_TRACE(when + " on level " + std::to_string(_level.level) + " on " + _phone.name);
        Camera* camera = screen.RenderingCamera();
        ASSERT_NE(camera, nullptr);
        const glm::vec3 player = screen.WorldPositionOf("World/Player").value_or(glm::vec3(1e9f));
        int framed = 0;
        std::vector<std::string> names = {"Player"};
        names.insert(names.end(), _level.characters.begin(), _level.characters.end());
        for (const std::string& name : names) {
            const auto at = screen.WorldPositionOf("World/" + name);
            ASSERT_TRUE(at) << name;
            if (glm::distance(*at, player) > kNear) {
                continue;
            }
            ++framed;
            for (const float up : {0.0f, kHeight}) {
                const glm::vec3 p = camera->WorldToScreenPoint(*at + glm::vec3(0.0f, up, 0.0f));
                EXPECT_TRUE(p.z > 0.0f && p.x > margin && p.x < size.x - margin && p.y > margin &&
                            p.y < freeTop - margin)
                    << name << " at height " << up << " is seen at (" << p.x << ", " << p.y
                    << ") px; the free part runs from x " << margin << " to " << size.x - margin << " and y "
                    << margin << " to " << freeTop - margin;
            }
        }
        EXPECT_GE(framed, 1);
        for (const glm::vec2 corner :
             {glm::vec2(0.0f), glm::vec2(size.x, 0.0f), glm::vec2(0.0f, size.y), size}) {
            const Ray ray = camera->ScreenPointToRay(corner);
            ASSERT_LT(ray.direction.y, 0.0f)
                << "the corner (" << corner.x << ", " << corner.y << ") sees the sky";
            const glm::vec3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
            EXPECT_LE(std::abs(hit.x - groundCentre.x), groundHalf.x + 1e-3f)
                << "the corner (" << corner.x << ", " << corner.y << ") sees past the ground at x " << hit.x
                << " (the player at x " << player.x << ", z " << player.z << ")";
            EXPECT_LE(std::abs(hit.z - groundCentre.z), groundHalf.z + 1e-3f)
                << "the corner (" << corner.x << ", " << corner.y << ") sees past the ground at z " << hit.z
                << " (the player at x " << player.x << ", z " << player.z << ")";
        }
    }

    GameOnPhone game;
    PlayerDriver& driver = game.driver;
    const ScreenReader& screen = driver.screen();
    glm::vec3 groundCentre{0.0f};
    glm::vec3 groundHalf{0.0f};
    glm::vec2 size{0.0f};
    float margin = 0.0f;
    float freeTop = 0.0f;

private:
    PhoneScreen _phone;
    LevelRow _level;
};

class LevelFramingTest : public ::testing::TestWithParam<PhoneScreen> {
protected:
    void SetUp() override { view.Arrive(); }
    LevelOnPhone view{GetParam(), kLevels[0]};
};

// After the opening and after short walks from the start, as a player looks around.
TEST_P(LevelFramingTest, ThePlayerAndTheCharactersNearItAreInViewAndTheGroundFillsTheScreen) {
    view.Judge("at the start");
    const struct {
        const char* when;
        glm::vec2 drag;  // screen widths
    } walks[] = {{"after a walk up", {0.0f, 0.2f}}, {"after a walk to the right", {0.2f, 0.0f}}};
    for (const auto& walk : walks) {
        view.Walk(walk.drag, 60);
        view.Judge(walk.when);
    }
}

class LevelEdgeTest : public ::testing::TestWithParam<std::tuple<LevelRow, PhoneScreen>> {
protected:
    void SetUp() override { view.Arrive(); }
    LevelOnPhone view{std::get<1>(GetParam()), std::get<0>(GetParam())};
};

// The player is held inside the playfield (its ConstrainInBounds box), and wherever it stands in
// it - the characters near it pulling the camera back included - the camera sees ground to every
// corner of the screen. The player walks up and left into the far left corner, then all the way
// around the playfield's edge in short walks, the screen judged after each one.
TEST_P(LevelEdgeTest, AllAlongTheEdgeOfThePlayfieldTheScreenShowsOnlyGround) {
    const ScreenReader& screen = view.screen;
    const Bounds* playfield = PlayerPlayfield(screen);
    ASSERT_NE(playfield, nullptr);
    const glm::vec3 low = playfield->min();
    const glm::vec3 high = playfield->max();
    const float against = 0.05f;  // world units: the player stands against the edge
    const auto at = [&] {
        return screen.WorldPositionOf("World/Player").value_or(glm::vec3(1e9f));
    };

    view.Walk({0.0f, 0.2f}, 8 * 60);  // at full speed, farther than the playfield is long
    view.Walk({-0.2f, 0.0f}, 8 * 60);
    ASSERT_NEAR(at().x, low.x, against);
    ASSERT_NEAR(at().z, high.z, against);
    view.Judge("in the far left corner");

    const struct {
        const char* edge;
        glm::vec2 drag;    // screen widths
        glm::vec2 corner;  // the playfield's corner (x, z) the walks along this edge end in
    } edges[] = {
        {"the far edge", {0.2f, 0.0f}, {high.x, high.z}},
        {"the right edge", {0.0f, -0.2f}, {high.x, low.z}},
        {"the near edge", {-0.2f, 0.0f}, {low.x, low.z}},
        {"the left edge", {0.0f, 0.2f}, {low.x, high.z}},
    };
    for (const auto& edge : edges) {
        int walks = 0;
        while (glm::distance(glm::vec2(at().x, at().z), edge.corner) > against && walks < 100) {
            view.Walk(edge.drag, 15);
            ++walks;
            const glm::vec3 p = at();
            view.Judge("along " + std::string(edge.edge) + " at x " + std::to_string(p.x) + ", z " +
                       std::to_string(p.z));
            if (::testing::Test::HasFailure()) {
                return;  // one spot that shows past the ground is enough to read
            }
        }
        EXPECT_LT(walks, 100) << "the player never reached the end of " << edge.edge;
        EXPECT_GT(walks, 3) << "the walks along " << edge.edge << " are too long to see it spot by spot";
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LevelFramingTest, ::testing::ValuesIn(PhoneScreens()), PhoneTestName);
INSTANTIATE_TEST_SUITE_P(LevelsAndPhones, LevelEdgeTest,
                         ::testing::Combine(::testing::ValuesIn(kLevels),
                                            ::testing::ValuesIn(PhoneScreens())),
                         [](const ::testing::TestParamInfo<std::tuple<LevelRow, PhoneScreen>>& row) {
                             return "Level" + std::to_string(std::get<0>(row.param).level) + "_" +
                                    PhoneTestName({std::get<1>(row.param), row.index});
                         });

}  // namespace
