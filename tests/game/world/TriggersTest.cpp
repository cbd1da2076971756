/*
 * Tests proximity triggers, click and hold receivers and the bump tween. Handlers made by
 * LoggedEvent and Logs append names to one shared log, so a single comparison checks both the
 * order and the number of calls. The proximity tests place a transform and step frames, while the
 * click and hold tests put a box in front of the camera and press it through the driver at its
 * screen point.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/data/Asset.h"
#include "engine/physics/Collider.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/StandaloneInputModule.h"

#include "game/variables/EventObject.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/TransformVariable.h"
#include "game/world/ClickReceiver.h"
#include "game/world/Effects.h"
#include "game/world/HoldReceiver.h"
#include "game/world/ProximityTrigger.h"

#include "driver/PlayerDriver.h"
#include "tests/support/TestEngine.h"

namespace {

using Project::ClickReceiver;
using Project::HoldReceiver;
using Project::ProximityTrigger;

class TriggersTest : public ::testing::Test {
protected:
    // The boxes are colliders without a canvas, so pointer events reach them through the raycaster
    // on the camera, and the input module is what sends those events.
    TriggersTest() : driver(engine) {
        GameObject& cameraObject = engine.Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<Camera>();
        cameraObject.AddComponent<PhysicsRaycaster>();
        engine.Create("EventSystem").AddComponent<StandaloneInputModule>();
    }

    template <class A>
    A& Asset(const std::string& name) {
        return engine.Module<AssetDatabase>().Create<A>(name);
    }
    // An event object that writes its name into `log` when raised.
    EventObject& LoggedEvent(const std::string& name) {
        auto& event = Asset<EventObject>(name);
        event.Event += HandlerList<>([this, name] { log.push_back(name); });
        return event;
    }
    HandlerList<> Logs(const std::string& entry) {
        return HandlerList<>([this, entry] { log.push_back(entry); });
    }
    // A box the camera sees at the centre of the screen.
    GameObject& Box(const std::string& name) {
        GameObject& box = engine.Create(name);
        box.AddComponent<BoxCollider>();
        return box;
    }
    glm::vec2 OnScreen(const std::string& name) { return *driver.screen().ScreenPointOfWorldObject(name); }

    TestEngine engine;
    PlayerDriver driver;
    std::vector<std::string> log;
};

TEST_F(TriggersTest, ProximityFiresOnceInTheFirstFrameTheTargetIsWithinTheDistance) {
    auto& distance = Asset<FloatVariable>("Distance");
    distance.SetValue(3.0f);
    auto& player = Asset<TransformVariable>("Player");
    GameObject& walker = engine.Create("Walker");
    player.SetValue(walker.transform());

    auto& trigger = engine.Create("Trigger").AddComponent<ProximityTrigger>();
    trigger._distance = &distance;
    trigger._target = &player;
    trigger._activated = true;
    trigger._onTrigger.AddListener(Logs("fired"));

    // The label is logged after the step, so "fired" standing before "at 30" places the firing in
    // the frame at 3.0. A distance equal to the limit therefore counts as within it, and the
    // closer positions after it add nothing.
    for (float x : {5.0f, 3.5f, 3.0f, 2.0f, 0.0f}) {
        walker.transform().SetPosition({x, 0, 0});
        engine.StepFrames(1);
        log.push_back("at " + std::to_string(static_cast<int>(x * 10)));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"at 50", "at 35", "fired", "at 30", "at 20", "at 0"}));
}

TEST_F(TriggersTest, AnInactiveTriggerIgnoresTheTargetUntilActivatedAndMayFireAtOnce) {
    auto& distance = Asset<FloatVariable>("Distance");
    distance.SetValue(3.0f);
    auto& player = Asset<TransformVariable>("Player");
    player.SetValue(engine.Create("Walker").transform());  // at the trigger itself

    auto& trigger = engine.Create("Trigger").AddComponent<ProximityTrigger>();
    trigger._distance = &distance;
    trigger._target = &player;
    trigger._onTrigger.AddListener(Logs("fired"));
    engine.StepFrames(5);
    EXPECT_TRUE(log.empty());

    // Moved far out of range, so the firing that follows can only come from the automatic flag. It
    // is expected before the next frame, so Activate itself has to fire.
    player.Value()->SetPosition({100, 0, 0});
    trigger._triggerAutomatically = true;
    trigger.Activate();
    EXPECT_EQ(log, std::vector<std::string>{"fired"});
    engine.StepFrames(2);
    trigger.Trigger();  // explicit firing works whatever the state
    EXPECT_EQ(log, (std::vector<std::string>{"fired", "fired"}));
}

TEST_F(TriggersTest, AClickReceiverTappedTwiceDuringItsBumpFiresOnceAndGoes) {
    GameObject& box = Box("Chest");
    auto& receiver = box.AddComponent<ClickReceiver>();
    receiver._callback.AddListener(Logs("callback"));
    // The null entry in the middle must be skipped without stopping the list, since "Counted" is
    // still expected after it.
    receiver._eventsToTrigger = {&LoggedEvent("Opened"), nullptr, &LoggedEvent("Counted")};

    const glm::vec2 at = OnScreen("Chest");
    driver.TapAt(at);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "Opened", "Counted"}));
    EXPECT_NE(box.transform().localScale(), glm::vec3(1.0f)) << "the bump plays";
    driver.TapAt(at);
    EXPECT_EQ(log.size(), 3u);

    // The handle turns empty once the object is destroyed, whereas the plain reference could not
    // be asked about that.
    Handle<GameObject> chest(box);
    driver.Step(20);  // past the 0.3 s bump
    EXPECT_FALSE(chest);
}

TEST_F(TriggersTest, HoldingForTenFramesRaisesStartOnceHoldEachFrameAndEndOnce) {
    GameObject& box = Box("Lever");
    auto& receiver = box.AddComponent<HoldReceiver>();
    receiver._onItemHoldStart = &LoggedEvent("start object");
    receiver._onItemHoldEnd = &LoggedEvent("end object");
    auto& hold = Asset<EventObject>("Hold");
    // Counted apart from the log, which would otherwise hold ten repeated entries between the
    // start and the end.
    int holds = 0;
    hold.Event += HandlerList<>([&] { ++holds; });
    receiver._onItemHold = &hold;
    receiver.startHold.AddListener(Logs("start scene"));
    receiver.endHold.AddListener(Logs("end scene"));

    driver.Hold(OnScreen("Lever"), 10);
    // Five further frames after the hold show that neither the hold event nor the end event is
    // raised again.
    driver.Step(5);
    EXPECT_EQ(holds, 10);
    // The order is mirrored: the scene listeners run before the event object at the start and
    // after it at the end.
    EXPECT_EQ(log, (std::vector<std::string>{"start scene", "start object", "end object", "end scene"}));
    EXPECT_FALSE(receiver._isHeld);
}

TEST_F(TriggersTest, TheSharedBumpPunchesByTheWorldScaleAndSettles) {
    GameObject& parent = engine.Create("Big");
    parent.transform().SetLocalScale(glm::vec3(2.0f));
    GameObject& child = engine.Create("Thing", &parent);
    Tween bump = Project::Effects::Bump(child.transform());
    EXPECT_FLOAT_EQ(bump.Duration(), 0.3f);
    float largest = 0.0f;
    // Twenty frames of 1/60 s make about 0.33 s, just past the 0.3 s of the tween, so the last
    // value read is the settled one.
    for (int frame = 0; frame < 20; ++frame) {
        engine.StepFrames(1);
        largest = std::max(largest, child.transform().localScale().x);
    }
    // Out to 1 + 2 x 0.7 at the end of the first of its segments, back to 1 at the end.
    EXPECT_NEAR(largest, 2.4f, 0.1f);
    EXPECT_EQ(child.transform().localScale(), glm::vec3(1.0f));
}

}  // namespace
