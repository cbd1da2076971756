/*
 * Runs real contacts through the physics step to check that the components exposing trigger and
 * collision events forward only what they should. One test moves a player into and out of a zone
 * under different layer masks and compares the log of enter and exit. The other gives each
 * component the opposite kind of contact and expects silence. Positions are set directly and
 * frames are stepped in between, because contacts are found during a step.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include "game/variables/ExposeCollisionEvents.h"
#include "game/variables/ExposeTriggerEvents.h"

#include "tests/support/TestEngine.h"

namespace {

// A zone (trigger or solid) exposing its contacts, and a moving player on some layer that walks
// in and out again.
struct Row {
    const char* what;
    bool trigger;
    // Bit n lets layer n through, so 1u << 8 admits layer 8 and 0 admits none.
    std::uint32_t mask;
    // May be 32 or more: layer 40 counts as 40 % 32 = 8 and so passes a mask with bit 8 set.
    int playerLayer;
    std::vector<std::string> expected;
};

TEST(ExposeContactEvents, InvokeTheirEventsOnlyForLayersInTheMask) {
    const std::vector<std::string> both = {"enter", "exit"};
    const Row rows[] = {
        {"trigger, every layer", true, LayerMask::kEverything, 8, both},
        {"trigger, the player's layer", true, 1u << 8, 8, both},
        {"trigger, another layer only", true, 1u << 9, 8, {}},
        {"trigger, layer counted modulo 32", true, 1u << 8, 40, both},
        {"collision, every layer", false, LayerMask::kEverything, 0, both},
        {"collision, no layer", false, 0u, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new engine for each row keeps the objects and contacts of one row out of the next.
        TestEngine engine;
        std::vector<std::string> log;
        GameObject& zone = engine.Create("Zone");
        zone.AddComponent<BoxCollider>().SetIsTrigger(row.trigger);
        // The component has to match the kind of collider, since a trigger zone raises no
        // collision events and a solid one no trigger events.
        if (row.trigger) {
            auto& events = zone.AddComponent<ExposeTriggerEvents>();
            events._layerMask.value = row.mask;
            events._onTriggerEnter.AddListener([&] { log.push_back("enter"); });
            events._onTriggerExit.AddListener([&] { log.push_back("exit"); });
        } else {
            auto& events = zone.AddComponent<ExposeCollisionEvents>();
            events._layerMask.value = row.mask;
            events._onCollisionEnter.AddListener([&] { log.push_back("enter"); });
            events._onCollisionExit.AddListener([&] { log.push_back("exit"); });
        }
        GameObject& player = engine.Create("Player");
        player.SetLayer(row.playerLayer);
        // Starts well outside the zone at the origin, so the first step sees no contact and the
        // later enter is caused by the move.
        player.transform().SetPosition({10, 0, 0});
        player.AddComponent<Rigidbody>();
        player.AddComponent<SphereCollider>();
        engine.StepFrames(1);
        // Half a unit from the zone's centre, so the two shapes overlap on the next step.
        player.transform().SetPosition({0.5f, 0, 0});
        engine.StepFrames(2);
        // Moves out again in one jump; the steps after it notice that the contact has ended and
        // report the exit.
        player.transform().SetPosition({10, 0, 0});
        engine.StepFrames(2);
        EXPECT_EQ(log, row.expected);
    }
}

TEST(ExposeContactEvents, TriggerEventsIgnoreSolidContactsAndTheReverse) {
    TestEngine engine;
    std::vector<std::string> log;
    GameObject& wall = engine.Create("Wall");
    wall.AddComponent<BoxCollider>();
    wall.AddComponent<ExposeTriggerEvents>()._onTriggerEnter.AddListener([&] { log.push_back("trigger"); });
    GameObject& zone = engine.Create("Zone");
    // Far above the wall, so the player can touch only one of the two at a time.
    zone.transform().SetPosition({0, 20, 0});
    zone.AddComponent<BoxCollider>().SetIsTrigger(true);
    zone.AddComponent<ExposeCollisionEvents>()._onCollisionEnter.AddListener(
        [&] { log.push_back("collision"); });
    GameObject& player = engine.Create("Player");
    player.AddComponent<Rigidbody>();
    player.AddComponent<SphereCollider>();
    // The player was created at the origin, inside the wall, so this step makes the solid contact
    // that the trigger component must ignore.
    engine.StepFrames(1);
    // Now the player sits in the trigger zone, whose component listens for collisions only.
    player.transform().SetPosition({0, 20, 0});
    engine.StepFrames(1);
    EXPECT_TRUE(log.empty());
}

}  // namespace
