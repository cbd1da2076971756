/*
 * Drives clip, blend shape, particle and outline components on objects made by a TestEngine, then
 * reads back their state and the engine's collected warnings and errors. Time moves only when a
 * test steps frames, and the expected values rest on a step of 1/60 s. The particle tests share a
 * fixture with a parent and a child system, so that calls reaching the children can be told from
 * calls that do not.
 */
#include "engine/animation/Animation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Outline.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkinnedMeshRenderer.h"

#include "tests/support/TestEngine.h"

namespace {

TEST(AnimationTest, PlaysClipsWithSpeedAndStopsThoseThatDoNotLoop) {
    TestEngine engine;
    auto& animation = engine.Create("Door").AddComponent<Animation>(
        std::vector<AnimationClip>{{"Open", 0.5f, false}, {"Sway", 1.0f, true}});
    EXPECT_EQ(animation.clip(), "Open");
    ASSERT_TRUE(animation.Play());
    animation["Open"]->speed = 2.0f;
    engine.StepFrames(6);
    // Six frames are 0.1 s of game time, doubled by the speed to 0.2 s of clip time.
    EXPECT_NEAR(animation["Open"]->time, 0.2f, 1e-4f);
    engine.StepFrames(9);  // 0.5 s of clip time played
    EXPECT_FALSE(animation.isPlaying());

    animation.Play("Sway");
    animation["Sway"]->time = 0.9f;
    // The 12 frames add 0.2 s to 0.9, and the looping clip wraps 1.1 back to 0.1.
    engine.StepFrames(12);
    EXPECT_TRUE(animation.IsPlaying("Sway"));
    EXPECT_NEAR(animation["Sway"]->time, 0.1f, 1e-4f);

    EXPECT_FALSE(animation.Play("Close"));
    // The lookup of a missing clip returns null without a warning of its own: the list below holds
    // just the one from Play.
    EXPECT_EQ(animation["Close"], nullptr);
    EXPECT_EQ(engine.Warnings(),
              std::vector<std::string>{"Animation: the clip \"Close\" does not exist on Door"});
}

TEST(SkinnedMeshRendererTest, KeepsBlendShapeWeightsAndReportsBadIndices) {
    TestEngine engine;
    auto& horns = engine.Create("Horns").AddComponent<SkinnedMeshRenderer>(1);
    horns.SetBlendShapeWeight(0, 40.0f);
    horns.SetBlendShapeWeight(1, 10.0f);
    EXPECT_EQ(horns.GetBlendShapeWeight(0), 40.0f);
    EXPECT_EQ(
        engine.Errors(),
        std::vector<std::string>{"SkinnedMeshRenderer: blend shape 1 is out of range on Horns, which has 1"});
}

// Keeps the name of each object reported to it, in order, so a test can compare both the number of
// messages and their source.
class CollisionCounter : public Component, public ParticleCollisionListener {
public:
    std::vector<std::string> hits;
    void OnParticleCollision(GameObject& other) override { hits.push_back(other.Name()); }
};

class ParticleSystemTest : public ::testing::Test {
protected:
    TestEngine engine;
    // Members are initialised in declaration order: the engine must come first, the root before
    // the child that takes it as parent, and both before their systems.
    GameObject& root = engine.Create("Effect");
    GameObject& child = engine.Create("Sparks", &root);
    ParticleSystem& system = Add(root);
    ParticleSystem& childSystem = Add(child);

    static ParticleSystem& Add(GameObject& object) {
        auto& added = object.AddComponent<ParticleSystem>();  // plays on awake
        // Stopping here, without touching children, leaves each test to start emission itself.
        added.Stop(false);
        added.startLifetime.mode = MinMaxCurve::Mode::TwoConstants;
        added.startLifetime.constant = 2.0f;
        return added;
    }
};

TEST_F(ParticleSystemTest, EmittedParticlesLiveTheirConstantLifetime) {
    system.Emit(3);
    EXPECT_EQ(system.particleCount(), 3);
    // A 2 s lifetime is 120 frames; looking after 119 and after 121 leaves one frame of rounding
    // on either side.
    engine.StepFrames(119);
    EXPECT_EQ(system.particleCount(), 3);
    engine.StepFrames(2);
    EXPECT_EQ(system.particleCount(), 0);
    // With emission stopped, the system counts as playing only while particles live.
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, StopWithChildrenLetsLiveParticlesFinishUnlessCleared) {
    system.rateOverTime = 60.0f;
    childSystem.rateOverTime = 60.0f;
    // Play without an argument starts the child too. At 60 particles a second and 60 frames a
    // second, each system gains one per frame.
    system.Play();
    engine.StepFrames(10);
    EXPECT_EQ(system.particleCount(), 10);
    EXPECT_EQ(childSystem.particleCount(), 10);

    system.Stop(true);
    engine.StepFrames(10);
    EXPECT_FALSE(childSystem.isEmitting());
    EXPECT_EQ(system.particleCount(), 10);
    EXPECT_EQ(childSystem.particleCount(), 10);

    // Only the child restarts here, so the clearing stop on the root, also without children, must
    // leave it emitting.
    childSystem.Play(false);
    system.Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(childSystem.isEmitting());
}

TEST_F(ParticleSystemTest, CollisionsReachListenersOnlyWhenMessagesAreOn) {
    auto& counter = root.AddComponent<CollisionCounter>();
    GameObject& wall = engine.Create("Wall");
    // Messages are still off for this first report, which is why the counter holds one hit after
    // two reports.
    system.ReportCollision(wall);
    system.sendCollisionMessages = true;
    system.ReportCollision(wall);
    EXPECT_EQ(counter.hits, std::vector<std::string>{"Wall"});
}

TEST(OutlineTest, IsSwitchedByItsEnabledFlag) {
    TestEngine engine;
    auto& outline = engine.Create("View").AddComponent<Outline>();
    outline.SetEnabled(false);
    EXPECT_FALSE(outline.isActiveAndEnabled());
    outline.SetEnabled(true);
    EXPECT_TRUE(outline.isActiveAndEnabled());
}

}  // namespace
