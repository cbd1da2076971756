/*
 * Flies reward icons over a test screen and checks their path, their arrival time, the punch they
 * give the target and their cleanup. The spawner makes doobers from the stage's template, so a
 * test changes the template before it calls Spawn, then steps frames of 1/60 s and compares canvas
 * positions. With a flight of 0.5 s the approach ends on frame 30 and the arrival is counted on
 * frame 31.
 */
#include "game/rewards/Doober.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"

#include "tests/support/CharacterStage.h"

namespace {

// The stage's overlay "Hud" (canvas units are pixels, 1080 x 1920, measured from the centre) with
// its counter at pixel (900, 1800), and a main camera at the origin looking along +z, so the world
// point (0, 0, 10) is the screen's centre.
class DooberTest : public ::testing::Test {
protected:
    DooberTest() {
        GameObject& cameraObject = engine.Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<Camera>();
        GameObject& sourceObject = engine.Create("Source");
        sourceObject.transform().SetPosition({0, 0, 10});
        GameObject& spawnerObject = engine.Create("Spawner");
        spawner = &spawnerObject.AddComponent<CountingDooberSpawner>();
        spawner->_prefab = &stage.dooberPrefab;
        spawner->_source = sourceObject.transform();
        spawner->target = *stage.iconTarget;
        // 30 frames of flight, which the frame counts in the tests below are built on.
        icon()._animationDuration = 0.5f;
    }

    // The doober template.
    Doober& icon() { return *stage.dooberPrefab.root()->GetComponent<Doober>(); }
    // Dereferences the spawner's handle, so it is meant for a doober that is still in flight; at()
    // rejects an index that was never spawned.
    Doober& Flying(std::size_t index) { return *spawner->_instances.at(index); }
    glm::vec2 At(std::size_t index) {
        return static_cast<RectTransform&>(Flying(index).transform()).anchoredPosition();
    }

    TestEngine engine;
    CharacterStage stage{engine};
    CountingDooberSpawner* spawner = nullptr;
    // The counter's pixel less half the screen size, (360, 840), because canvas positions are
    // measured from the centre.
    const glm::vec2 target{900 - 540, 1800 - 960};
};

TEST_F(DooberTest, FliesFromTheWorldPointToTheTargetWithAnArcThatEndsOnIt) {
    // Equal ends leave the random pick no room, so the sideways offset is exactly 100 at the
    // curve's peak.
    icon()._horizontalOffsetRange = {100, 100};
    icon()._horizontalOffsetCurve = AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    spawner->Spawn();
    ASSERT_EQ(spawner->_instances.size(), 1u);
    // Sharing the target's parent puts icon and target in one coordinate space, which the position
    // checks rely on.
    EXPECT_EQ(Flying(0).transform().parent(), &stage.iconTarget->parent()->gameObject().transform());
    EXPECT_NEAR(glm::distance(At(0), glm::vec2(0.0f)), 0.0f, 1e-3f);

    // Halfway in time: a quarter of the way along the line (ease-in), bulging 100 units to one side.
    engine.StepFrames(15);
    // A quadratic ease-in at half time gives 0.5 * 0.5 = 0.25, which is the point (90, 210).
    const glm::vec2 along = target * 0.25f;
    // What remains after taking away the point on the line is the sideways part. Its length shows
    // the size of the bulge, and a zero dot product with the flight direction shows that it is
    // perpendicular.
    const glm::vec2 side = At(0) - along;
    EXPECT_NEAR(glm::length(side), 100.0f, 1.0f);
    EXPECT_NEAR(glm::dot(side, glm::normalize(target)), 0.0f, 1e-2f);

    engine.StepFrames(15);
    EXPECT_NEAR(At(0).x, target.x, 1e-3f);
    EXPECT_NEAR(At(0).y, target.y, 1e-3f);
    EXPECT_EQ(spawner->arrivals, 0) << "the arrival comes in the routines step after the approach ends";
    engine.StepFrames(1);
    EXPECT_EQ(spawner->arrivals, 1);
    engine.StepFrames(1);
    EXPECT_TRUE(spawner->_instances[0] == nullptr) << "the doober is gone at the end of its arrival frame";
}

TEST_F(DooberTest, WithNoSidewaysRangeTheIconFliesAStraightLine) {
    // The curve still bulges, but the range that scales it is left alone here, so the path must
    // not bend.
    icon()._horizontalOffsetCurve = AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    spawner->Spawn();
    // Stops at frame 29, one short of the end of the approach.
    for (int frame = 0; frame < 29; ++frame) {
        engine.StepFrames(1);
        const glm::vec2 at = At(0);
        // The 2D cross product is zero on the line through start and target. Divided by the
        // target's distance of about 914, the tolerance of 0.5 allows a deviation of roughly
        // 0.0005 units.
        EXPECT_NEAR(at.x * target.y - at.y * target.x, 0.0f, 0.5f) << "frame " << frame;
    }
}

TEST_F(DooberTest, SourceAndTargetAtTheSamePointStayPutAndStillArriveOnTime) {
    icon()._horizontalOffsetRange = {100, 100};
    icon()._horizontalOffsetCurve = AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    // This pixel is the screen's centre, where the source also appears. The flight has no length
    // and so no direction; normalizing it carelessly would give NaN, which fails the distance
    // check.
    stage.iconTarget->SetPosition({540, 960, 0});
    spawner->Spawn();
    for (int frame = 0; frame < 30; ++frame) {
        engine.StepFrames(1);
        EXPECT_NEAR(glm::length(At(0)), 0.0f, 1e-3f);
    }
    engine.StepFrames(1);
    EXPECT_EQ(spawner->arrivals, 1);
}

TEST_F(DooberTest, ATargetThatMovesInFlightIsNotFollowed) {
    spawner->Spawn();
    engine.StepFrames(10);
    stage.iconTarget->SetPosition({100, 100, 0});
    // Frame 30 in total, the end of the approach: the icon must land where the target stood at
    // launch.
    engine.StepFrames(20);
    EXPECT_NEAR(At(0).x, target.x, 1e-3f);
    EXPECT_NEAR(At(0).y, target.y, 1e-3f);
}

TEST_F(DooberTest, EachArrivalRestartsThePunchOnTheTargetWhichSettlesAtOne) {
    spawner->Spawn();
    engine.StepFrames(6);
    // The gap of 6 frames is shorter than a punch, so the second icon lands while the first punch
    // is still running.
    spawner->Spawn();  // 0.1 s after the first
    while (spawner->arrivals == 0) {
        engine.StepFrames(1);
    }
    // The first punch goes out to 1.1 by 0.05 s and is on its way back when the second icon lands.
    float largest = 0.0f;
    while (spawner->arrivals == 1) {
        largest = std::max(largest, stage.iconTarget->localScale().x);
        engine.StepFrames(1);
    }
    EXPECT_NEAR(largest, 1.1f, 0.005f);
    // The second punch starts from the resting scale, swings below 1 and settles at exactly 1.
    float smallest = 2.0f;
    for (int frame = 0; frame < 30; ++frame) {
        smallest = std::min(smallest, stage.iconTarget->localScale().x);
        engine.StepFrames(1);
    }
    EXPECT_NEAR(smallest, 0.933f, 0.01f);
    // Compared exactly: a punch restarted from a half-finished scale would leave the target
    // slightly off 1.
    EXPECT_EQ(stage.iconTarget->localScale(), glm::vec3(1.0f));
}

TEST_F(DooberTest, DestroyingTheSpawnerTakesItsFlyingDoobersWithIt) {
    int impacts = 0;
    icon()._onFlyingIconImpact.AddListener(HandlerList<>([&] { ++impacts; }));
    // Counts children by their Doober component, so the counter itself and other HUD objects do
    // not add to the number.
    auto iconsOnTheHud = [&] {
        int count = 0;
        for (const auto& child : stage.iconTarget->parent()->gameObject().children()) {
            count += child->GetComponent<Doober>() != nullptr ? 1 : 0;
        }
        return count;
    };
    spawner->Spawn();
    spawner->Spawn();
    engine.StepFrames(10);
    ASSERT_EQ(iconsOnTheHud(), 2);
    engine.Destroy(spawner->gameObject());
    // The icons had about 20 frames left to fly, so 60 would show an impact if either had
    // survived.
    engine.StepFrames(60);
    EXPECT_EQ(impacts, 0);
    EXPECT_EQ(iconsOnTheHud(), 0);
}

}  // namespace
