/*
 * Checks how a controller moves the devil between markers, each of which lists the markers that
 * may follow it. Activating the controller puts the devil on a start marker, and `ChangePosition`
 * then picks an allowed next marker and starts a timed movement towards it. The current marker
 * changes at once while the devil's transform catches up over the following frames, so the tests
 * read the marker first and then step the engine. Edge cases are a marker that leads to itself, a
 * change during a move, and no markers.
 */
#include "game/dialogue/DevilPositionsController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

class DevilPositionsControllerTest : public testing::Test {
protected:
    DevilPosition& Marker(const char* name, glm::vec3 position) {
        GameObject& object = _engine.Create(name);
        object.transform().SetPosition(position);
        return object.AddComponent<DevilPosition>();
    }
    // Builds the controller (it places the devil when created) over the given start markers.
    DevilPositionsController& Controller(std::vector<Handle<DevilPosition>> starts) {
        GameObject& object = _engine.Create("Devil Staging");
        // Kept inactive until its fields are set, because activation is what places the devil and
        // needs both the markers and the devil.
        object.SetActive(false);
        auto& controller = object.AddComponent<DevilPositionsController>();
        controller._positions = std::move(starts);
        controller._devil = _devil;
        object.SetActive(true);
        return controller;
    }
    // Frames until the devil stands at `target` (within a millimetre), at most two seconds.
    int FramesToReach(glm::vec3 target) {
        for (int frame = 1; frame <= 120; ++frame) {
            _engine.StepFrames(1);
            if (glm::distance(_devil->position(), target) < 1e-3f) {
                return frame;
            }
        }
        // Tells the caller that the target was not reached; the lower bounds the tests put on the
        // result fail on it.
        return -1;
    }

    TestEngine _engine{7};
    Handle<Transform> _devil = _engine.Create("Devil").transform();
};

TEST_F(DevilPositionsControllerTest, EveryMoveGoesToAnAllowedMarkerInHalfASecondToASecond) {
    DevilPosition& left = Marker("Left", {-2, 0, 0});
    DevilPosition& right = Marker("Right", {2, 0, 0});
    right.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // Each marker allows just the other one, so whatever the choice is based on, the devil must
    // alternate between them.
    left._validNextPositions = {right};
    right._validNextPositions = {left};
    auto& controller = Controller({left});
    EXPECT_EQ(_devil->position(), glm::vec3(-2, 0, 0));  // placed at once

    for (int move = 0; move < 8; ++move) {
        SCOPED_TRACE(move);
        const DevilPosition* from = controller._currentPosition.Get();
        controller.ChangePosition();
        // Already the destination, although the devil has not set off yet; its position gives
        // `FramesToReach` the target.
        const DevilPosition* to = controller._currentPosition.Get();
        EXPECT_NE(to, from);
        const int frames = FramesToReach(to->transform().position());
        // At 60 frames a second the shortest move takes 30 frames and the longest 60, with one
        // frame of slack on either side.
        EXPECT_GE(frames, 29);  // 0.5 s, give or take the frame the move lands in
        EXPECT_LE(frames, 61);
        EXPECT_LT(glm::abs(glm::dot(_devil->rotation(), to->transform().rotation())) - 1.0f, 1e-4f);
    }
}

TEST_F(DevilPositionsControllerTest, AMarkerAllowingOnlyItselfKeepsTheDevilInPlace) {
    DevilPosition& alone = Marker("Alone", {1, 2, 3});
    alone._validNextPositions = {alone};
    auto& controller = Controller({alone});
    controller.ChangePosition();
    EXPECT_TRUE(controller._movementTween.IsActive());  // a movement of no length still runs
    _engine.StepFrames(20);
    EXPECT_EQ(_devil->position(), glm::vec3(1, 2, 3));
}

TEST_F(DevilPositionsControllerTest, ASecondChangeAbandonsTheFirstMoveWhereItStands) {
    DevilPosition& hub = Marker("Hub", {0, 0, 0});
    DevilPosition& far = Marker("Far", {10, 0, 0});
    DevilPosition& up = Marker("Up", {0, 10, 0});
    hub._validNextPositions = {far};
    // The second change chooses from the list of Far, which became the current marker when the
    // first move began, even though the devil has not arrived there.
    far._validNextPositions = {up};
    auto& controller = Controller({hub});
    controller.ChangePosition();
    // Ten frames are about 0.17 s, less than the shortest move of half a second, so the devil is
    // still between Hub and Far.
    _engine.StepFrames(10);
    const glm::vec3 midway = _devil->position();
    EXPECT_GT(midway.x, 0.0f);
    EXPECT_LT(midway.x, 10.0f);
    controller.ChangePosition();
    EXPECT_EQ(controller._currentPosition.Get(), &up);
    _engine.StepFrames(1);
    EXPECT_LT(_devil->position().x, midway.x + 1e-4f);  // no longer heading for Far
    // At least 1 rules out the -1 of a target not reached, so the new move does run to its end.
    EXPECT_GE(FramesToReach({0, 10, 0}), 1);
}

TEST_F(DevilPositionsControllerTest, NoMarkersLeaveTheDevilWhereItIs) {
    // Away from the origin, so that a controller placing the devil at a default position would be
    // noticed.
    _devil->SetPosition({5, 5, 5});
    auto& controller = Controller({});
    controller.ChangePosition();
    _engine.StepFrames(5);
    EXPECT_EQ(_devil->position(), glm::vec3(5, 5, 5));
}

}  // namespace
