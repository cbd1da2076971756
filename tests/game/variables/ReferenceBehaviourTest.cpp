/*
 * Checks when a component built on ReferenceBehaviour calls its change hook: at enable or at the
 * first frame, after later writes, and while the component or its object is switched off. The
 * tests deactivate the object before adding the component, so the reference can be filled in
 * before the enable step reads it. Probes append their hook calls to the fixture's log. The last
 * two tests check the int and bool listeners, which split a value change into separate events.
 */
#include "game/variables/ReferenceBehaviour.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Asset.h"

#include "game/variables/BoolChangeListener.h"
#include "game/variables/IntChangeListener.h"
#include "game/variables/IntReference.h"
#include "game/variables/IntVariable.h"

#include "tests/support/TestEngine.h"

namespace {

// AddComponent is called without arguments here, so a probe reaches the log of the running test
// through this pointer.
std::vector<std::string>* gLog = nullptr;

// Records every call of its hook as "old->new".
template <ReferenceBehaviour<int, IntVariable, IntReference>::UpdateMode kMode>
class Probe : public ReferenceBehaviour<int, IntVariable, IntReference> {
protected:
    UpdateMode GetUpdateMode() const override { return kMode; }
    void OnValueChanged(int oldValue, int newValue) override {
        gLog->push_back(std::to_string(oldValue) + "->" + std::to_string(newValue));
    }
};
using Mode = ReferenceBehaviour<int, IntVariable, IntReference>::UpdateMode;
using WhileEnabledProbe = Probe<Mode::WhileEnabled>;
using WhileAliveProbe = Probe<Mode::WhileAlive>;

class ReferenceBehaviourTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the pointer moves to a new, empty log
    // before the test body runs.
    ReferenceBehaviourTest() { gLog = &log; }

    // Declared before the engine and so destroyed after it: a hook that runs while the engine is
    // torn down still finds a live log.
    std::vector<std::string> log;
    TestEngine engine;
    IntVariable& value = engine.Module<AssetDatabase>().Create<IntVariable>("Value");
};

TEST_F(ReferenceBehaviourTest, WhileEnabledCallsAtEachEnableAndMissesChangesWhileDisabled) {
    // Writing the field directly skips SetValue, so the start value is set without a notification.
    value._value = 5;
    GameObject& object = engine.Create("Probe");
    object.SetActive(false);
    auto& probe = object.AddComponent<WhileEnabledProbe>();
    probe._reference._variable = &value;
    object.SetActive(true);
    value.SetValue(6);
    probe.SetEnabled(false);
    value.SetValue(9);
    // The change from 6 to 9 was missed while disabled. Enabling again reports the current value
    // as both old and new, which gives "9->9" and not "6->9".
    probe.SetEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"5->5", "5->6", "9->9"}));
}

TEST_F(ReferenceBehaviourTest, WhileAliveCallsOnceAtStartAndKeepsListeningWhileInactive) {
    value._value = 1;
    GameObject& object = engine.Create("Probe");
    object.SetActive(false);
    auto& probe = object.AddComponent<WhileAliveProbe>();
    probe._reference._variable = &value;
    object.SetActive(true);
    // In this mode activation alone calls nothing; "1->1" comes only with the first stepped frame.
    EXPECT_TRUE(log.empty());
    engine.StepFrames(1);
    object.SetActive(false);
    value.SetValue(2);
    object.SetActive(true);
    // The second activation and frame add no entry, because the initial call is made once in the
    // component's life.
    engine.StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"1->1", "1->2"}));
    engine.Destroy(object);
    engine.StepFrames(1);
    value.SetValue(3);
    // The write of 3 comes after the object is gone, so the count stays at two.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ReferenceBehaviourTest, ConstantReferenceGetsOnlyTheInitialCallUnlessWrittenThroughIt) {
    GameObject& object = engine.Create("Probe");
    object.SetActive(false);
    auto& probe = object.AddComponent<WhileEnabledProbe>();
    probe._reference._value = 4;
    object.SetActive(true);
    // The probe has no link to this variable, so 8 never reaches it; only the write through the
    // probe itself adds "4->7".
    value.SetValue(8);
    probe.SetValue(7);
    EXPECT_EQ(log, (std::vector<std::string>{"4->4", "4->7"}));
}

TEST_F(ReferenceBehaviourTest, IntChangeListenerTellsIncreaseFromDecrease) {
    value._value = 3;
    GameObject& object = engine.Create("Listener");
    object.SetActive(false);
    auto& listener = object.AddComponent<IntChangeListener>();
    listener._reference._variable = &value;
    std::vector<std::string> events;
    listener._onChange.AddListener([&](int v) { events.push_back("change " + std::to_string(v)); });
    listener._onIncrease.AddListener([&](int v) { events.push_back("increase " + std::to_string(v)); });
    listener._onDecrease.AddListener([&](int v) { events.push_back("decrease " + std::to_string(v)); });
    // Enabling passes 3 as old and new value, which is neither a rise nor a fall, so only "change
    // 3" is raised. Then 3 to 1 adds a decrease and 1 to 4 an increase, each after its plain
    // change event.
    object.SetActive(true);
    value.SetValue(1);
    value.SetValue(4);
    EXPECT_EQ(events,
              (std::vector<std::string>{"change 3", "change 1", "decrease 1", "change 4", "increase 4"}));
}

TEST_F(ReferenceBehaviourTest, BoolChangeListenerFiresAllThreeAtEnable) {
    auto& flag = engine.Module<AssetDatabase>().Create<BoolVariable>("Flag");
    GameObject& object = engine.Create("Listener");
    object.SetActive(false);
    auto& listener = object.AddComponent<BoolChangeListener>();
    listener._reference._variable = &flag;
    std::vector<std::string> events;
    listener._onChange.AddListener([&](bool v) { events.push_back(v ? "change true" : "change false"); });
    listener._onChangeInverted.AddListener(
        [&](bool v) { events.push_back(v ? "inverted true" : "inverted false"); });
    listener._onChangeToTrue.AddListener([&] { events.push_back("to true"); });
    listener._onChangeToFalse.AddListener([&] { events.push_back("to false"); });
    object.SetActive(true);
    // The flag starts as false, so the enable step has raised the false set: plain value, inverted
    // value, then the event for false. The toggle raises the true set in the same order.
    flag.Toggle();
    EXPECT_EQ(events, (std::vector<std::string>{"change false", "inverted true", "to false", "change true",
                                                "inverted false", "to true"}));
}

}  // namespace
