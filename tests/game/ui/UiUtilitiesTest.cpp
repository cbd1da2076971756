/*
 * Tests small UI components one at a time: text displays, a countdown, a number field, random
 * tips, canvas scaling, pivot and marker placement, and the haptics switch. The tests build an
 * object, assign the component's fields directly, then let it start by stepping a frame or by
 * activating the object. After that they change a variable or raise an event and read the visible
 * result. Tables of cases cover the components whose result depends on a range of inputs.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/data/Asset.h"
#include "engine/render/Screen.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/ui/ApplyRandomStringToTMP.h"
#include "game/ui/CountdownTimer.h"
#include "game/ui/IntInputFieldSetter.h"
#include "game/ui/PositionBar.h"
#include "game/ui/RectTransformExtensions.h"
#include "game/ui/ScaleWorldCanvasWithCamera.h"
#include "game/ui/SetCanvasScreenMatch.h"
#include "game/ui/SetHapticsEnabled.h"
#include "game/ui/TimeDisplay.h"
#include "game/ui/XOutOfYDisplay.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/CameraVariable.h"
#include "game/variables/EventObject.h"
#include "game/variables/FloatVariable.h"
#include "game/variables/IntVariable.h"

#include "tests/support/TestEngine.h"

namespace {

using Project::UI::VariableDisplays::TimeDisplay;
using Project::UI::VariableDisplays::XOutOfYDisplay;

class UiUtilitiesTest : public ::testing::Test {
protected:
    // Makes a named asset in the engine's database, which owns it; tests keep just the reference.
    template <class T>
    T& Create(const char* name) {
        return engine.Module<AssetDatabase>().Create<T>(name);
    }
    TestEngine engine;
};

struct TimeCase {
    float seconds;
    const char* shown;
};

class TimeDisplayTest : public UiUtilitiesTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeDisplayTest, ShowsWholeMinutesAndSeconds) {
    FloatVariable& time = Create<FloatVariable>("Time");
    // Written straight to the field, before the display exists, so the text has to come from the
    // display's first reading and not from a change event.
    time._value = GetParam().seconds;
    GameObject& object = engine.Create("Clock");
    Text& text = object.AddComponent<Text>();
    auto& display = object.AddComponent<TimeDisplay>();
    display._data = &time;
    display._textfield = text;
    // The first frame gives the display its start, with the fields already assigned.
    engine.StepFrames(1);
    EXPECT_EQ(text.text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeDisplayTest,
                         ::testing::Values(TimeCase{0, "0:00"}, TimeCase{60, "1:00"}, TimeCase{600, "10:00"},
                                           TimeCase{59.99f, "0:59"}, TimeCase{125.7f, "2:05"}));

TEST_F(UiUtilitiesTest, XOutOfYShowsTheTotalSmallerAndFollowsBothVariables) {
    IntVariable& x = Create<IntVariable>("Won");
    IntVariable& y = Create<IntVariable>("Total");
    x._value = 3;
    y._value = 5;
    GameObject& object = engine.Create("Count");
    Text& text = object.AddComponent<Text>();
    auto& display = object.AddComponent<XOutOfYDisplay>();
    display._x = &x;
    display._y = &y;
    display._textfield = text;
    engine.StepFrames(1);
    // The size tag is not closed, so it shrinks all that follows it: the slash as well as the
    // total.
    EXPECT_EQ(text.text(), "3<size=70%>/5");
    y.SetValue(6);
    // No frame is stepped after SetValue, so the text is rewritten by the change event itself.
    EXPECT_EQ(text.text(), "3<size=70%>/6");
    object.SetActive(false);
    x.SetValue(4);
    EXPECT_EQ(text.text(), "4<size=70%>/6") << "it follows changes while inactive";
}

TEST_F(UiUtilitiesTest, ACountdownFiresOnceAndStopsAtZero) {
    FloatVariable& left = Create<FloatVariable>("TimeLeft");
    // The countdown starts from this default: 1 s, or about 60 frames.
    left._defaultValue = 1.0f;
    EventObject& elapsed = Create<EventObject>("TimeUp");
    std::vector<std::int64_t> firedAt;
    // Records frame numbers instead of a plain count, which lets one list show both how often and
    // when the event fired.
    elapsed.Event += HandlerList<>([&] { firedAt.push_back(Time::frameCount()); });
    auto& timer = engine.Create("Timer").AddComponent<Project::CountdownTimer>();
    timer._timeLeft = &left;
    timer._onTimeElapsed = &elapsed;
    // Twice the countdown's length, so a timer that kept firing after zero would add more entries.
    engine.StepFrames(120);
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_NEAR(static_cast<double>(firedAt[0]), 61.0, 1.0) << "about one second in";
    // Exactly 0: the last step must not carry the value below zero.
    EXPECT_EQ(left.Value(), 0.0f);
    timer.Resume();
    engine.StepFrames(1);
    EXPECT_EQ(firedAt.size(), 2u) << "resuming at 0 runs out again on the next frame";
}

// The text a player enters and the value the variable should hold afterwards, starting from 5 with
// limits of 1 and 10.
struct InputCase {
    const char* typed;
    int stored;
};

class IntInputTest : public UiUtilitiesTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(IntInputTest, ClampsTypedNumbersAndIgnoresTheRest) {
    IntVariable& count = Create<IntVariable>("Count");
    count._value = 5;
    GameObject& object = engine.Create("Field");
    InputField& field = object.AddComponent<InputField>();
    auto& setter = object.AddComponent<IntInputFieldSetter>();
    setter._intVariable = &count;
    setter._inputField = field;
    setter._minValue = 1;
    setter._maxValue = 10;
    // The component was added to an active object before its fields were set. Switching the object
    // off and on makes it enable again with the fields in place, which fills the text and sets the
    // content type.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(field.text(), "5");
    EXPECT_EQ(field.contentType(), ContentType::IntegerNumber);
    // Raises the field's event by hand, as if the player had finished editing.
    field.onEndEdit.Invoke(GetParam().typed);
    EXPECT_EQ(count.Value(), GetParam().stored);
}

// Numbers are clamped: "0" and "-3" become 1, "25" becomes 10. Text that gives no int leaves the 5
// alone, which covers the empty string, a lone minus sign and 99999999999, which is above the int
// limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(Table, IntInputTest,
                         ::testing::Values(InputCase{"0", 1}, InputCase{"25", 10}, InputCase{"7", 7},
                                           InputCase{"", 5}, InputCase{"-", 5}, InputCase{"99999999999", 5},
                                           InputCase{"-3", 1}));

TEST_F(UiUtilitiesTest, RandomTextAlternatesBetweenTwoLinesAndKeepsASingleOne) {
    GameObject& object = engine.Create("Tip");
    // Inactive while it is set up, so that the pick made on activation already sees the strings.
    object.SetActive(false);
    Text& text = object.AddComponent<Text>();
    auto& random = object.AddComponent<ApplyRandomStringToTMP>();
    random._texts = {Handle<Text>(text)};
    random._strings = {"first", "second"};
    object.SetActive(true);
    // With index 0 excluded, a list of two leaves index 1 as the one possible pick, so the result
    // is certain despite the random choice.
    EXPECT_EQ(text.text(), "second") << "the first pick avoids index 0 as well";
    // With two strings a pick that avoids the previous one must alternate, so no round may repeat
    // the text.
    for (int i = 0; i < 6; ++i) {
        const std::string before = text.text();
        random.ChangeText();
        EXPECT_NE(text.text(), before);
    }
    // With one string there is nothing else to pick. The calls must still return and show it,
    // rather than search for a different index.
    random._strings = {"only"};
    random.ChangeText();
    random.ChangeText();
    EXPECT_EQ(text.text(), "only");
}

struct MatchCase {
    int width;
    int height;
    float match;
};

class CanvasMatchTest : public UiUtilitiesTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(CanvasMatchTest, NarrowerThanNineBySixteenMatchesWidth) {
    Screen::SetResolution(GetParam().width, GetParam().height);
    GameObject& object = engine.Create("Canvas");
    object.SetActive(false);
    auto& scaler = object.AddComponent<CanvasScaler>();
    // Starts at a value that is neither of the expected results, so a component that did nothing
    // would fail.
    scaler.SetMatchWidthOrHeight(0.5f);
    object.AddComponent<SetCanvasScreenMatch>()._canvas = scaler;
    object.SetActive(true);
    EXPECT_EQ(scaler.matchWidthOrHeight(), GetParam().match);
}

// Width over height decides, and 9:16 is 0.5625. 1080 x 1920 is exactly that and gives 1, 1080 x
// 2340 is 0.46 and gives 0, and 1536 x 2048 is 0.75 and gives 1.
INSTANTIATE_TEST_SUITE_P(Table, CanvasMatchTest,
                         ::testing::Values(MatchCase{1080, 1920, 1.0f}, MatchCase{1080, 2340, 0.0f},
                                           MatchCase{1536, 2048, 1.0f}));

TEST_F(UiUtilitiesTest, AWorldCanvasScalesWithTheHeightTheCameraSeesAtItsDistance) {
    GameObject& cameraObject = engine.Create("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(60.0f);
    CameraVariable& published = Create<CameraVariable>("MainCamera");
    // The scaler finds its camera through this variable, so it is set before the canvas is
    // activated.
    published.SetValue(Handle<Camera>(camera));
    GameObject& canvas = engine.Create("Ring Canvas");
    canvas.SetActive(false);
    canvas.transform().SetPosition({0, 0, 10});
    auto& scaler = canvas.AddComponent<ScaleWorldCanvasWithCamera>();
    scaler._camera._variable = &published;
    scaler._scale = {2, 2, 2};
    canvas.SetActive(true);
    // 2 * 10 * tan(30 degrees) = 11.547 world units seen; over the reference height of 2208.
    const float expected = 2.0f * 10.0f * std::tan(0.017453292f * 30.0f) / 2208.0f;
    EXPECT_NEAR(scaler._multiplicator, expected, 1e-7f);
    // The multiplier is applied to the configured scale of 2, giving about 0.01046.
    EXPECT_NEAR(canvas.transform().localScale().x, 2.0f * expected, 1e-6f);
    scaler._slightScaling = true;
    canvas.transform().SetPosition({0, 0, 20});
    // The canvas has moved and the mode has changed, so the multiplier must be worked out again
    // during a frame, not just on activation.
    engine.StepFrames(1);
    const float seen = 2.0f * 20.0f * std::tan(0.017453292f * 30.0f);
    // At 20 units the camera sees 23.094 units of height, so the slight mode gives 2208 /
    // 2184.906, about 1.0106. It stays near 1 where the normal mode gives a small fraction.
    EXPECT_NEAR(scaler._multiplicator, 2208.0f / (2208.0f - seen), 1e-5f);
}

TEST_F(UiUtilitiesTest, SetPivotKeepsTheRectangleWhereItIsAndTheMarkerSitsAtItsFraction) {
    GameObject& parent = engine.Create("Bar");
    RectTransform& bar = RectTransform::Ensure(parent);
    bar.SetSizeDelta({400, 40});
    GameObject& child = engine.Create("Marker", &parent);
    RectTransform& marker = RectTransform::Ensure(child);
    marker.SetSizeDelta({40, 60});
    marker.SetAnchoredPosition({30, 5});
    const auto before = marker.GetWorldCorners();
    // Changing a pivot alone would shift the rectangle, so the position has to make up for it.
    // From a centred pivot, a 40 x 60 marker going to (0, 1) needs its anchored position moved by
    // (-20, 30).
    RectTransformExtensions::SetPivot(&marker, {0.0f, 1.0f});
    const auto after = marker.GetWorldCorners();
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_NEAR(glm::distance(before[corner], after[corner]), 0.0f, 1e-4f) << "corner " << corner;
    }
    EXPECT_EQ(marker.pivot(), glm::vec2(0.0f, 1.0f));
    // A null transform is accepted and ignored; the test merely has to get past this call.
    RectTransformExtensions::SetPivot(nullptr, {0.5f, 0.5f});

    auto& positionBar = parent.AddComponent<Project::UI::PositionBar>();
    positionBar._marker = marker;
    // Four different anchor values make it visible which ones change: both x values become the
    // fraction, which pulls the marker's anchors together, while the y values 0.2 and 0.8 stay.
    marker.SetAnchorMin({0.1f, 0.2f});
    marker.SetAnchorMax({0.3f, 0.8f});
    positionBar.SetMarkerPosition(0.5f);
    EXPECT_EQ(marker.anchorMin(), glm::vec2(0.5f, 0.2f));
    EXPECT_EQ(marker.anchorMax(), glm::vec2(0.5f, 0.8f));
}

TEST_F(UiUtilitiesTest, TheHapticsSwitchFollowsItsBoolAndTurningItOnPlaysOneSuccess) {
    BoolVariable& enabled = Create<BoolVariable>("HapticsEnabled");
    enabled._value = false;
    GameObject& object = engine.Create("Settings");
    object.SetActive(false);
    auto& setter = object.AddComponent<SetHapticsEnabled>();
    setter._reference._variable = &enabled;
    object.SetActive(true);
    engine.StepFrames(1);
    // The switch takes the variable's value at startup, without waiting for a change.
    EXPECT_FALSE(Haptics::HapticsActive());
    enabled.SetValue(true);
    EXPECT_TRUE(Haptics::HapticsActive());
    auto* recorder = Haptics::Current().recorder();
    // The recorder exists only with a recording backend, so the pointer is checked before it is
    // used.
    ASSERT_NE(recorder, nullptr);
    // One entry in total: starting with the switch off has played nothing, and turning it on has
    // played a single success.
    ASSERT_EQ(recorder->played().size(), 1u);
    EXPECT_EQ(recorder->played()[0].kind, RecordingHapticsBackend::Played::Kind::Success);
    enabled.SetValue(false);
    EXPECT_FALSE(Haptics::HapticsActive());
    // Turning haptics off adds no feedback of its own.
    EXPECT_EQ(recorder->played().size(), 1u);
}

}  // namespace
