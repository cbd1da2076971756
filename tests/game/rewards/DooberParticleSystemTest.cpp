/*
 * Checks how emitted doober particles are counted off, either by a reported collision or by the
 * end of their lifetime. The fixture wires a camera, a meter and a particle object by hand; the
 * tests emit, step frames of 1/60 s and read the counter that the arrival listener raises. At that
 * rate the 2 s lifetime spans 120 frames.
 */
#include "game/rewards/DooberParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/data/Asset.h"

#include "game/variables/CameraVariable.h"
#include "game/variables/TransformVariable.h"

#include "tests/support/TestEngine.h"

namespace {

// Particles that live 2 s, flying into a collider held 2 units in front of the camera toward the
// meter they should appear to reach.
class DooberParticleSystemTest : public ::testing::Test {
protected:
    DooberParticleSystemTest() {
        auto& assets = engine.Module<AssetDatabase>();
        auto& cameraVariable = assets.Create<CameraVariable>("Camera");
        cameraVariable.SetValue(engine.Create("Camera").AddComponent<Camera>());
        auto& follow = assets.Create<TransformVariable>("Meter");
        meter = &engine.Create("Meter").transform();
        meter->SetPosition({0, 0, 10});
        follow.SetValue(*meter);

        GameObject& object = engine.Create("Doober Particles");
        particles = &object.AddComponent<ParticleSystem>();
        // With no automatic start, the particles counted in the tests come from Emit alone.
        particles->playOnAwake = false;
        particles->sendCollisionMessages = true;
        particles->startLifetime.constant = 2.0f;
        doobers = &object.AddComponent<DooberParticleSystem>();
        doobers->_particleSystem = *particles;
        doobers->_target = engine.Create("Target").transform();
        doobers->_camera = &cameraVariable;
        doobers->_targetFollowTransform = &follow;
        doobers->_cameraDistance = 2.0f;
        doobers->_onParticleReachedTarget.AddListener(HandlerList<>([this] { ++reached; }));
    }
    // Reports a hit on the collider by hand, so a test picks the exact frame of an arrival without
    // real particle physics.
    void Collide() { particles->ReportCollision(doobers->_target->gameObject()); }

    TestEngine engine;
    Transform* meter = nullptr;
    ParticleSystem* particles = nullptr;
    DooberParticleSystem* doobers = nullptr;
    int reached = 0;
};

TEST_F(DooberParticleSystemTest, EachParticleIsReportedOnceByItsCollisionOrWhenItsLifetimeRunsOut) {
    doobers->Emit(3);
    EXPECT_EQ(particles->particleCount(), 3);
    // The meter is 10 units ahead of the camera, so 2 units along that line gives (0, 0, 2).
    EXPECT_EQ(doobers->_target->position(), glm::vec3(0, 0, 2));
    engine.StepFrames(10);
    Collide();
    EXPECT_EQ(reached, 1);
    engine.StepFrames(100);  // 1.8 s
    EXPECT_EQ(reached, 1);
    // 125 frames are now 2.08 s, past the lifetime, so the two particles that never collided are
    // reported together: 1 + 2 = 3.
    engine.StepFrames(15);
    EXPECT_EQ(reached, 3);
    // Nothing is outstanding any more, so a late collision must not count a fourth arrival.
    Collide();
    EXPECT_EQ(reached, 3);
}

TEST_F(DooberParticleSystemTest, AnotherEmissionAddsUpAndRestartsTheWait) {
    doobers->Emit(2);
    engine.StepFrames(90);
    meter->SetPosition({0, 10, 0});
    doobers->Emit(1);
    engine.StepFrames(1);
    // The meter now lies straight up from the camera, so 2 units toward it gives y = 2.
    EXPECT_NEAR(doobers->_target->position().y, 2.0f, 1e-5f)
        << "the collider follows the meter while waiting";
    engine.StepFrames(100);  // 2.5 s after the first emission, 1.7 s after the second
    EXPECT_EQ(reached, 0);
    // 126 frames after the second emission make 2.1 s, and the joint total of 2 + 1 comes out at
    // once.
    engine.StepFrames(25);
    EXPECT_EQ(reached, 3);
}

TEST_F(DooberParticleSystemTest, WithALifetimeOfZeroEveryParticleIsReportedAtOnce) {
    particles->startLifetime.constant = 0.0f;
    doobers->Emit(4);
    // No frame is stepped after Emit, so the four reports must come from within the call.
    EXPECT_EQ(reached, 4);
}

}  // namespace
