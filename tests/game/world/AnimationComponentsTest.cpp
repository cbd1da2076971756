/*
 * Feeds parameter texts, variable assets, clip settings and event names into the animation
 * components, then compares the animators, the log and the order of raised events with expected
 * values. Both fixtures build their animators from one shared definition, so tests start from
 * parameters that are zero, false or unset. AnimatorController gets a name and value in one text,
 * while AnimatorParameterController listens to variables and forwards their changes. Components
 * that act on being enabled are wired on an inactive object and switched on only once their fields
 * are set.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Culture.h"
#include "engine/data/Asset.h"

#include "game/variables/BoolVariable.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"
#include "game/world/AnimatorController.h"
#include "game/world/AnimatorParameterController.h"
#include "game/world/BroadcastAnimationEvents.h"
#include "game/world/LegacyAnimationController.h"

#include "tests/support/TestEngine.h"

namespace {

// Has one parameter of each type, all with default 0. The tests count on these defaults twice: as
// the state that bad input must leave alone, and as the state a rig returns to when this
// definition is set on it again.
AnimatorDefinition RigDefinition() {
    AnimatorDefinition definition;
    definition.layers.push_back({"Base", {{"Idle", 1.0f, true}}, {}});
    using Type = AnimatorDefinition::ParameterType;
    definition.parameters = {{"Speed", Type::Float, 0.0f},
                             {"Count", Type::Int, 0.0f},
                             {"Open", Type::Bool, 0.0f},
                             {"Jump", Type::Trigger, 0.0f}};
    return definition;
}

// Reads the info level alone; errors and warnings are compared separately through the engine's own
// lists.
std::vector<std::string> Infos(TestEngine& engine) {
    return engine.Logger().Messages(LogLevel::Info);
}

// Puts a dead handle between two living animators, so a loop that stopped at the gap or tried to
// use it would never reach the second one.
class AnimatorControllerTest : public ::testing::Test {
protected:
    AnimatorControllerTest() {
        first = engine.Create("First").AddComponent<Animator>(RigDefinition());
        second = engine.Create("Second").AddComponent<Animator>(RigDefinition());
        GameObject& gone = engine.Create("Gone");
        Handle<Animator> destroyed = gone.AddComponent<Animator>(RigDefinition());
        engine.Destroy(gone);
        // A destroyed object lives until the end of the frame, so without this step the middle
        // entry would still be a usable animator and the gap would go untested.
        engine.StepFrames(1);
        controller = engine.Create("Rig").AddComponent<AnimatorController>();
        controller->animators = {first, destroyed, second};
    }

    // Declared first so that it is built before the handles and outlives them, since members are
    // destroyed in reverse order.
    TestEngine engine;
    Handle<Animator> first;
    Handle<Animator> second;
    Handle<AnimatorController> controller;
};

// The rows show the accepted grammar: comma or semicolon as separator, spaces around the value, a
// third piece that is dropped, exponents, a plus sign and booleans in any case. The log repeats
// the parsed value and not the input, so "Speed, 2.5e1 ,ignored" is logged as "Speed 25" and
// "Open,TRUE" as "Open True".
TEST_F(AnimatorControllerTest, ValueTextsSetTheParameterOnEveryAnimatorAndLogIt) {
    struct Row {
        void (AnimatorController::*operation)(const std::string&);
        const char* text;
        const char* logged;
        float speed;
        int count;
        bool open;
    };
    const Row rows[] = {
        {&AnimatorController::SetFloat, "Speed,1.5", "Speed 1.5", 1.5f, 0, false},
        {&AnimatorController::SetFloat, "Speed;-2", "Speed -2", -2.0f, 0, false},
        {&AnimatorController::SetFloat, "Speed, 2.5e1 ,ignored", "Speed 25", 25.0f, 0, false},
        {&AnimatorController::SetInt, "Count;3", "Count 3", 0.0f, 3, false},
        {&AnimatorController::SetInt, "Count,+7", "Count 7", 0.0f, 7, false},
        {&AnimatorController::SetBool, "Open,TRUE", "Open True", 0.0f, 0, true},
        {&AnimatorController::SetBool, "Open; false ", "Open False", 0.0f, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Setting the definition again puts the parameters back to their defaults. Without it the
        // first SetInt row would still find Speed at 25 from the row before, where it expects 0.
        first->SetDefinition(RigDefinition());
        second->SetDefinition(RigDefinition());
        engine.ClearLog();
        ((*controller).*row.operation)(row.text);
        // Exactly one line is expected although two animators are written: the log entry belongs
        // to the call, not to each animator.
        EXPECT_EQ(Infos(engine), std::vector<std::string>{row.logged});
        for (Animator* animator : {first.Get(), second.Get()}) {
            // All three values are read for each row, so a write that lands in the wrong parameter
            // is noticed as well as one that is missing.
            EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), row.speed);
            EXPECT_EQ(animator->GetInteger("Count"), row.count);
            EXPECT_EQ(animator->GetBool("Open"), row.open);
        }
        EXPECT_EQ(engine.Errors(), std::vector<std::string>{});
        EXPECT_EQ(engine.Warnings(), std::vector<std::string>{});
    }
}

// A text is refused as a whole if it has no separator, an empty value, trailing characters or a
// value out of range: 1e60 does not fit a float, and 3000000000 exceeds the 32-bit int maximum of
// 2147483647. Booleans must be the words true or false, so "1" and "yes" fail too. The error names
// the operation and the object, shows a valid example and quotes the input unchanged.
TEST_F(AnimatorControllerTest, BadValueTextsAreReportedAndChangeNothing) {
    struct Row {
        void (AnimatorController::*operation)(const std::string&);
        const char* text;
        const char* error;
    };
    const Row rows[] = {
        {&AnimatorController::SetFloat, "Speed",
         "AnimatorController: SetFloat on Rig needs a parameter name and a value, as in \"Speed,1.5\", not "
         "\"Speed\""},
        {&AnimatorController::SetFloat, "Speed,fast",
         "AnimatorController: SetFloat on Rig needs a parameter name and a value, as in \"Speed,1.5\", not "
         "\"Speed,fast\""},
        {&AnimatorController::SetFloat, "Speed,1.5x",
         "AnimatorController: SetFloat on Rig needs a parameter name and a value, as in \"Speed,1.5\", not "
         "\"Speed,1.5x\""},
        {&AnimatorController::SetFloat, "Speed,1e60",
         "AnimatorController: SetFloat on Rig needs a parameter name and a value, as in \"Speed,1.5\", not "
         "\"Speed,1e60\""},
        {&AnimatorController::SetFloat, "",
         "AnimatorController: SetFloat on Rig needs a parameter name and a value, as in \"Speed,1.5\", not "
         "\"\""},
        {&AnimatorController::SetInt, "Count,1.5",
         "AnimatorController: SetInt on Rig needs a parameter name and a value, as in \"Count,2\", not "
         "\"Count,1.5\""},
        {&AnimatorController::SetInt, "Count,3000000000",
         "AnimatorController: SetInt on Rig needs a parameter name and a value, as in \"Count,2\", not "
         "\"Count,3000000000\""},
        {&AnimatorController::SetInt, "Count,",
         "AnimatorController: SetInt on Rig needs a parameter name and a value, as in \"Count,2\", not "
         "\"Count,\""},
        {&AnimatorController::SetBool, "Open,yes",
         "AnimatorController: SetBool on Rig needs a parameter name and a value, as in \"Open,true\", not "
         "\"Open,yes\""},
        {&AnimatorController::SetBool, "Open,1",
         "AnimatorController: SetBool on Rig needs a parameter name and a value, as in \"Open,true\", not "
         "\"Open,1\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        engine.ClearLog();
        ((*controller).*row.operation)(row.text);
        EXPECT_EQ(engine.Errors(), std::vector<std::string>{row.error});
        EXPECT_EQ(Infos(engine), std::vector<std::string>{});
        // The rows share the animators without a reset, because none of them may write. A value
        // let through by one row would therefore fail here in that row and in later ones.
        EXPECT_FLOAT_EQ(first->GetFloat("Speed"), 0.0f);
        EXPECT_EQ(first->GetInteger("Count"), 0);
        EXPECT_FALSE(first->GetBool("Open"));
    }
}

// Reading and logging follow different rules: the input is parsed with a point in any culture,
// while the logged number takes the current culture's decimal sign, so 1.5 goes in and "1,5" comes
// out.
TEST_F(AnimatorControllerTest, NumbersAreReadWithAPointWhateverTheCulture) {
    // Has to be in force before the call, as the log text is formatted during it.
    CultureScope comma(Culture::CommaDecimal());
    controller->SetFloat("Speed;1.5");
    EXPECT_FLOAT_EQ(second->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(Infos(engine), std::vector<std::string>{"Speed 1,5"});
}

// A trigger has no value, so whatever follows the separator is dropped, and the log line holds the
// bare name.
TEST_F(AnimatorControllerTest, TriggerTextsSetTheTriggerByItsFirstPiece) {
    controller->SetTrigger("Jump;ignored");
    EXPECT_TRUE(first->IsTriggerSet("Jump"));
    EXPECT_TRUE(second->IsTriggerSet("Jump"));
    EXPECT_EQ(Infos(engine), std::vector<std::string>{"Jump"});
}

TEST_F(AnimatorControllerTest, SwapVisibilityFlipsTheObjectsOwnFlag) {
    GameObject& parent = engine.Create("Parent");
    GameObject& panel = engine.Create("Panel", &parent);
    // With the parent off, the panel's own flag is true while its state in the hierarchy is false.
    // A toggle based on the hierarchy would switch the flag on in the first call instead of off.
    parent.SetActive(false);
    controller->SwapVisibility(&panel);  // active self, though not active in the hierarchy
    EXPECT_FALSE(panel.activeSelf());
    controller->SwapVisibility(&panel);
    EXPECT_TRUE(panel.activeSelf());
    // A null object is accepted; the test passes as long as the call returns.
    controller->SwapVisibility(nullptr);
}

// Wires a single record to a bool, a float and an int source at once. Each test then picks the
// parameter name and type, which decide the one source that may write.
class AnimatorParameterControllerTest : public ::testing::Test {
protected:
    AnimatorParameterControllerTest() {
        GameObject& object = engine.Create("Character");
        // Kept inactive until a test has filled in the record, because enabling the controller
        // pushes the current value straight away.
        object.SetActive(false);
        animator = object.AddComponent<Animator>(RigDefinition());
        controller = object.AddComponent<AnimatorParameterController>();
        controller->_animator = animator;
        controller->_parameters.resize(1);
        AnimatorParameter& parameter = controller->_parameters[0];
        parameter._boolValue._variable = &boolSource;
        parameter._floatValue._variable = &floatSource;
        parameter._intValue._variable = &intSource;
    }

    AnimatorParameter& Parameter() { return controller->_parameters[0]; }

    TestEngine engine;
    // The order of these members matters: the variables are created from the asset database, and
    // that comes from the engine above it.
    AssetDatabase& assets = engine.Module<AssetDatabase>();
    BoolVariable& boolSource = assets.Create<BoolVariable>("Open");
    FloatVariable& floatSource = assets.Create<FloatVariable>("Speed");
    IntVariable& intSource = assets.Create<IntVariable>("Count");
    Handle<Animator> animator;
    Handle<AnimatorParameterController> controller;
};

// The float is set to 0.5 before activation, so finding it in the animator shows the push on
// enabling. Changes of the bool and int sources must then leave Speed alone, while the next float
// change to 2 arrives without a frame step.
TEST_F(AnimatorParameterControllerTest, ARecordWritesOnlyFromTheSourceOfItsType) {
    Parameter()._parameterName = "Speed";
    Parameter()._type = ParameterType::Float;
    floatSource.SetValue(0.5f);
    controller->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);  // pushed when enabled
    boolSource.SetValue(true);
    intSource.SetValue(4);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    floatSource.SetValue(2.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.0f);
    EXPECT_EQ(engine.Warnings(), std::vector<std::string>{});  // nothing wrote to Speed as a bool or int
}

// Enabling subscribes the record to all three sources whatever its type, and disabling takes the
// handlers out again. If they were left in, the three rounds would leave four handlers per source
// instead of one.
TEST_F(AnimatorParameterControllerTest, EnablingAgainLeavesOneSubscriptionPerSource) {
    Parameter()._parameterName = "Count";
    Parameter()._type = ParameterType::Int;
    controller->gameObject().SetActive(true);
    for (int i = 0; i < 3; ++i) {
        controller->SetEnabled(false);
        controller->SetEnabled(true);
    }
    // The record's one handler in each source's list.
    auto count = [](const auto& reference) {
        return reference.EventValueChanged().size();
    };
    EXPECT_EQ(count(Parameter()._boolValue), 1u);
    EXPECT_EQ(count(Parameter()._floatValue), 1u);
    EXPECT_EQ(count(Parameter()._intValue), 1u);
    controller->SetEnabled(false);
    EXPECT_EQ(count(Parameter()._intValue), 0u);
    // A change made while disabled does not reach the animator, but it is not lost: enabling
    // pushes the source's current value, 9.
    intSource.SetValue(9);
    EXPECT_EQ(animator->GetInteger("Count"), 0);
    controller->SetEnabled(true);
    EXPECT_EQ(animator->GetInteger("Count"), 9);
}

// The offset goes into the state's time as it is, 0.5 for 0.5, and no frame is stepped that could
// advance it. Pausing works by setting the speed to 0, and enabling the component again brings it
// back to 1.
TEST(LegacyAnimationController, PlaysTheDefaultClipFromItsOffsetAndPausesWhenAllowed) {
    TestEngine engine;
    GameObject& object = engine.Create("Flag");
    object.SetActive(false);
    auto& animation = object.AddComponent<Animation>(std::vector<AnimationClip>{{"Wave", 2.0f, true}});
    auto& controller = object.AddComponent<LegacyAnimationController>();
    controller._animation = animation;
    controller._playOffsetAnimationAutomatically = true;
    controller._offset = 0.5f;
    object.SetActive(true);
    AnimationState& state = *animation["Wave"];
    EXPECT_TRUE(animation.IsPlaying("Wave"));
    EXPECT_FLOAT_EQ(state.time, 0.5f);
    controller.PauseAnimation();
    EXPECT_FLOAT_EQ(state.speed, 0.0f);
    controller.SetEnabled(false);
    controller.SetEnabled(true);
    EXPECT_FLOAT_EQ(state.speed, 1.0f);

    // With pausing disallowed the same call must leave the running speed of 1 untouched.
    controller._canBePaused = false;
    controller.PauseAnimation();
    EXPECT_FLOAT_EQ(state.speed, 1.0f);
}

// Two records share the name "Step", at positions 0 and 2, and both are raised in list order.
// Names are compared by exact case, and a name without a record, the empty one included, raises
// nothing.
TEST(BroadcastAnimationEvents, RaisesEveryRecordOfExactlyThatNameInOrder) {
    TestEngine engine;
    auto& broadcaster = engine.Create("Model").AddComponent<BroadcastAnimationEvents>();
    std::vector<std::string> raised;
    for (const char* name : {"Step", "Land", "Step"}) {
        AnimationEventRecord& record = broadcaster._events.emplace_back();
        record._name = name;
    }
    for (std::size_t i = 0; i < broadcaster._events.size(); ++i) {
        // The index is captured by value, so each listener reports its own record; a reference
        // would read the loop variable after its life had ended.
        broadcaster._events[i]._event.AddListener([&raised, i] { raised.push_back(std::to_string(i)); });
    }
    broadcaster.BroadcastEvent("Step");
    EXPECT_EQ(raised, (std::vector<std::string>{"0", "2"}));
    raised.clear();
    broadcaster.BroadcastEvent("step");
    broadcaster.BroadcastEvent("Jump");
    broadcaster.BroadcastEvent("");
    EXPECT_EQ(raised, std::vector<std::string>{});
}

}  // namespace
