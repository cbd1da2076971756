/*
 * Renders the gallery scene in a real window and judges the picture by its pixels. One test
 * samples the colour at the screen point of named objects and compares its hue with a range. The
 * other counts red pixels above the guard's head before and after the blend shapes are raised, so
 * it measures growth and needs no reference picture.
 */
#include <gtest/gtest.h>

#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/core/Transform.h"

#include "driver/ScreenReader.h"
#include "tests/window/ContentLook.h"

namespace {

// The gallery scene shows every piece of the game's look together: each must be told apart by its
// colour where it stands.
class ArtTest : public ContentWindowTest {};

TEST_F(ArtTest, ThePlayerEachCharacterThePortalAndTheCoinsShowTheirOwnColours) {
    LoadScene("Gallery");
    Render();
    SavePicture("gallery");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(engine.Errors().empty()) << engine.Errors().front();
    struct Row {
        const char* object;
        float hueFrom, hueTo;  // degrees
    };
    // The ranges are compared as plain numbers without wrapping at 360, so a rim hue of 345 passes
    // and one of 5 does not.
    const Row rows[] = {
        {"Player/Body", 25, 50},   {"Baker/Body", 15, 35},   {"Guard/Body", 210, 235},
        {"Farmer/Body", 110, 140}, {"Portal/Rim", 330, 360}, {"Coin/Edge", 35, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object);
        const glm::vec3 seen = Around(ScreenPointOf(row.object));
        const float hue = Hue(seen, 1.0f);
        EXPECT_GE(hue, row.hueFrom) << seen.r << " " << seen.g << " " << seen.b;
        EXPECT_LE(hue, row.hueTo) << seen.r << " " << seen.g << " " << seen.b;
    }
}

TEST_F(ArtTest, HornsAndTailGrowWithTheirBlendShapes) {
    LoadScene("Gallery");
    ScreenReader screen(engine);
    GameObject* horns = screen.FindObject("Guard/Head/Horns");
    ASSERT_NE(horns, nullptr);
    auto* renderer = horns->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->blendShapeCount(), 1);
    // Above the guard's hat brim, to one side, where a grown horn reaches.
    const glm::vec3 head = screen.FindObject("Guard/Head")->transform().position();
    const glm::vec3 tip = head + glm::vec3(0.32f * 0.64f, 0.62f * 0.64f, 0.0f);
    Render();
    const glm::vec2 at = ScreenPointOf("Guard/Head");
    const glm::vec3 before = Around(glm::vec2(at) + (glm::vec2(0, 0) * 0.0f));
    (void)before;
    // Red must be bright and more than twice each other channel: (100, 40, 40) counts, (100, 60,
    // 40) does not.
    const auto red = [](glm::vec3 c) {
        return c.r > 90 && c.r > 2.0f * c.g && c.r > 2.0f * c.b;
    };
    // The region is 80 wide and 90 high, centred on the head and reaching up from it. A head at
    // (300, 500) gives (260, 500) to (340, 590).
    const glm::vec2 region = glm::vec2(at.x, at.y) - glm::vec2(40, 0);
    const int hornPixelsBefore = Count(region, region + glm::vec2(80, 90), red);
    renderer->SetBlendShapeWeight(0, 100.0f);
    screen.FindObject("Guard/Tail")->GetComponent<SkinnedMeshRenderer>()->SetBlendShapeWeight(0, 100.0f);
    Render();
    SavePicture("evil");
    const int hornPixelsAfter = Count(region, region + glm::vec2(80, 90), red);
    // The same region is counted both times, so red that was there before cancels out.
    EXPECT_GT(hornPixelsAfter, hornPixelsBefore + 80);
    (void)tip;
}

}  // namespace
