/*
 * Checks that the evil meter's bar moves only when told to, and to the right width. A direct
 * UpdateFillBar call starts the tween in the first test. In the second, a script command goes
 * through the listener to the evil or good spawner, whose icon flies to the meter and starts the
 * tween on landing. Spawners and meter meet only through a shared variable, in which the meter
 * publishes itself when activated, and the width comes from a shared evilness value.
 */
#include "game/dialogue/DialogueEvilMeter.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/data/Asset.h"
#include "engine/ui/Canvas.h"

#include "game/dialogue/DialogueEvilMeterDooberCommandListener.h"
#include "game/dialogue/DialogueEvilMeterDooberSpawner.h"
#include "game/variables/FloatVariable.h"

#include "tests/game/dialogue/DialogueTestScene.h"
#include "tests/support/CharacterStage.h"
#include "tests/support/TestEngine.h"

namespace {

// The meter on an overlay canvas with its bar 40 units high, the evilness it shows, and the evil
// and good spawners whose icons fly to it from the world (seen by a main camera at the origin).
class DialogueEvilMeterTest : public testing::Test {
protected:
    DialogueEvilMeterTest() {
        AssetDatabase& assets = _engine.Module<AssetDatabase>();
        _evilness = &assets.Create<FloatVariable>("Evilness");
        _meterVariable = &assets.Create<DialogueEvilMeterVariable>("CurrentEvilMeter");
        GameObject& cameraObject = _engine.Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<Camera>();
        _engine.Create("Icon Source").transform().SetPosition({0, 0, 10});
        for (const char* side : {"Evil", "Good"}) {
            GameObject& object = _engine.Create(std::string(side) + " Spawner");
            auto& spawner = object.AddComponent<DialogueEvilMeterDooberSpawner>();
            spawner._prefab = &_stage.dooberPrefab;
            spawner._source = _engine.scene().Find("Icon Source")->transform();
            // The spawner gets the variable and not a meter, so it can be set up here before a
            // test has built one.
            spawner._evilMeter = _meterVariable;
        }
        // A flight of half a second, 30 frames at 60 per second; the frame counts in the icon test
        // depend on it.
        _stage.dooberPrefab.root()->GetComponent<Doober>()->_animationDuration = 0.5f;
    }

    DialogueEvilMeter& Meter(glm::vec2 fillRange) {
        GameObject& canvas = _engine.Create("Interface");
        canvas.AddComponent<Canvas>();
        GameObject& object = _engine.Create("Evil Meter", &canvas);
        // Held inactive until the fields are filled, since activation publishes the meter and sets
        // the bar's first width.
        object.SetActive(false);
        RectTransform::Ensure(object);
        auto& meter = object.AddComponent<DialogueEvilMeter>();
        meter._variable = _meterVariable;
        meter._evilness = _evilness;
        RectTransform& bar = RectTransform::Ensure(_engine.Create("Fill", &object));
        // 999 lies outside the ranges used here, so a bar seen at its start width was really set
        // by the meter; the height of 40 must survive.
        bar.SetSizeDelta({999, 40});
        meter._fillBar = bar;
        meter._dooberTarget = RectTransform::Ensure(_engine.Create("Target", &object));
        meter._fillRange = fillRange;
        object.SetActive(true);
        return meter;
    }
    glm::vec2 Bar(DialogueEvilMeter& meter) const { return meter._fillBar->sizeDelta(); }

    TestEngine _engine;
    CharacterStage _stage{_engine};
    FloatVariable* _evilness = nullptr;
    DialogueEvilMeterVariable* _meterVariable = nullptr;
};

TEST_F(DialogueEvilMeterTest, TheBarTweensToTheClampedEvilnessInThreeTenthsOfASecond) {
    const struct {
        glm::vec2 range;
        float evilness;
        // The range's first value plus the clamped evilness times the range's span: 20 + 0.5 * 280
        // = 160, and for the reversed range 300 + 0.25 * -280 = 230.
        float width;
    } rows[] = {
        {{20, 300}, 0.5f, 160},
        {{20, 300}, 0.0f, 20},
        {{20, 300}, 1.0f, 300},
        {{20, 300}, 1.7f, 300},
        {{20, 300}, -0.4f, 20},
        {{300, 20}, 1.0f, 20},  // a range from high to low shrinks the bar as evil
                                // grows
        {{300, 20}, 0.25f, 230},
        {{20, 300}, std::numeric_limits<float>::quiet_NaN(), 20},  // reads as no evil at all
        {{20, 300}, std::numeric_limits<float>::infinity(), 300},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.evilness);
        DialogueEvilMeter& meter = Meter(row.range);
        EXPECT_EQ(_meterVariable->Value(), Handle<DialogueEvilMeter>(meter));
        // Holds even though _evilness still has the previous row's value: a new meter doesn't read
        // it until UpdateFillBar.
        EXPECT_EQ(Bar(meter), glm::vec2(row.range.x, 40));  // starts at the evilness-0 width
        _evilness->SetValue(row.evilness);
        _engine.StepFrames(5);
        EXPECT_EQ(Bar(meter).x, row.range.x);  // a new value alone moves nothing
        meter.UpdateFillBar();
        _engine.StepFrames(9);
        // Rows that end where they start, such as evilness 0 or -0.4, have no movement to catch
        // halfway.
        if (row.width != row.range.x) {
            EXPECT_NE(Bar(meter).x, row.width);  // still on its way at 0.15 seconds
        }
        // With the nine frames before, this makes 18 frames or 0.3 seconds, the whole tween.
        _engine.StepFrames(9);
        EXPECT_FLOAT_EQ(Bar(meter).x, row.width);
        EXPECT_FLOAT_EQ(Bar(meter).y, 40);
        // The parent is the canvas, so the whole interface goes before the next row builds and
        // publishes its own.
        Destroy(meter.transform().parent()->gameObject());
        _engine.StepFrames(1);
    }
}

TEST_F(DialogueEvilMeterTest, EachSpawnDooberCommandSendsAnIconAndEachArrivalMovesTheBar) {
    DialogueEvilMeter& meter = Meter({20, 300});
    DialogueTestScene dialogue(_engine);
    GameObject& commands = _engine.Create("Meter Commands");
    commands.SetActive(false);
    auto& listener = commands.AddComponent<DialogueEvilMeterDooberCommandListener>();
    listener._dialogueRunner = &dialogue.runnerVariable;
    listener._evilSpawner = _engine.scene().Find("Evil Spawner")->GetComponent<DooberSpawner>();
    listener._goodSpawner = _engine.scene().Find("Good Spawner")->GetComponent<DooberSpawner>();
    commands.SetActive(true);
    auto* evil = static_cast<DooberSpawner*>(listener._evilSpawner.Get());
    auto* good = static_cast<DooberSpawner*>(listener._goodSpawner.Get());

    _evilness->SetValue(0.5f);
    // Two icons for evil and one for good; an unknown side and a missing one send nothing, hold up
    // nothing and, as checked at the end, log no error.
    dialogue.Play(
        "<<spawn_doober evil>>\n<<spawn_doober evil>>\n<<spawn_doober good>>\n"
        "<<spawn_doober sideways>>\n<<spawn_doober>>\nafter");
    EXPECT_EQ(dialogue.view.transcript, std::vector<std::string>{"after"});  // the script never waits
    EXPECT_EQ(evil->_instances.size(), 2u);
    EXPECT_EQ(good->_instances.size(), 1u);
    // 25 frames are about 0.42 seconds, short of the half-second flight.
    _engine.StepFrames(25);
    EXPECT_EQ(Bar(meter).x, 20.0f);  // nothing has landed yet
    // 55 frames in all, about 0.92 seconds, cover the 0.5 second flight and the 0.3 second tween
    // that follows.
    _engine.StepFrames(30);
    EXPECT_FLOAT_EQ(Bar(meter).x, 160.0f);
    // No icon is left to land, so the bar stays at 160 instead of going on to 300.
    _evilness->SetValue(1.0f);
    _engine.StepFrames(30);
    EXPECT_FLOAT_EQ(Bar(meter).x, 160.0f);
    EXPECT_EQ(_engine.Errors(), std::vector<std::string>{});
}

}  // namespace
