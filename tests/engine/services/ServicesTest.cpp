/*
 * Exercises three small engine services: haptics, render textures and an analytics sink that
 * writes its events down as strings. The haptics and render texture tests build a TestEngine first
 * and then work through static calls, so the haptics switch and the active target are shared state
 * rather than locals of the test. Results are read back from the haptics recorder, the logger, the
 * texture or the sink.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/AnalyticsSink.h"
#include "engine/services/Haptics.h"
#include "engine/services/RenderTexture.h"

#include "tests/support/TestEngine.h"

namespace {

using Played = RecordingHapticsBackend::Played;

TEST(HapticsTest, SwitchGatesEveryPulseAndTheRecorderLogsThem) {
    TestEngine engine;
    // recorder() is null under a backend that does not record, so this dereference relies on a new
    // TestEngine starting with the recording one.
    RecordingHapticsBackend& recorder = *engine.Module<Haptics>().recorder();
    Haptics::PlayTransient(0.1f, 0.1f);
    Haptics::SetHapticsActive(false);
    Haptics::PlayTransient(1.0f, 1.0f);
    Haptics::PlaySuccess();
    EXPECT_FALSE(Haptics::HapticsActive());
    Haptics::SetHapticsActive(true);
    Haptics::PlaySuccess();
    Haptics::PlayTransient(3.0f, -1.0f);  // clamped

    // Five pulses are asked for and two of them fall while the switch is off, which leaves three.
    // The assert stops the test here because the indexing below would run past a shorter list.
    ASSERT_EQ(recorder.played().size(), 3u);
    EXPECT_EQ(recorder.played()[0].kind, Played::Kind::Transient);
    EXPECT_FLOAT_EQ(recorder.played()[0].intensity, 0.1f);
    EXPECT_EQ(recorder.played()[1].kind, Played::Kind::Success);
    EXPECT_FLOAT_EQ(recorder.played()[2].intensity, 1.0f);
    EXPECT_FLOAT_EQ(recorder.played()[2].sharpness, 0.0f);
    EXPECT_EQ(engine.Logger().Messages(LogLevel::Info),
              (std::vector<std::string>{"Haptics: transient pulse, intensity 0.1, sharpness 0.1",
                                        "Haptics: success pattern",
                                        "Haptics: transient pulse, intensity 1, sharpness 0"}));
}

TEST(HapticsTest, AnOnOffMotorGetsLongerPulsesForIntensityAndASplitBuzzForSoftness) {
    struct Row {
        float intensity;
        float sharpness;
        std::vector<int> pattern;
    };
    // The rows fit a total buzz of 10 + 40 * intensity, cut in half around a gap of 20 - 40 *
    // sharpness while sharpness is below 0.5. For 0.1 and 0.1 that is 14, played as 7 and 7 with
    // 16 between.
    const Row rows[] = {
        {0.1f, 0.1f, {7, 16, 7}},                                 // the filling ring: light and soft
        {1.0f, 1.0f, {50}},                                       // strong and crisp
        {0.0f, 0.5f, {10}},                                       // the weakest pulse is still felt
        {0.5f, 0.0f, {15, 20, 15}},                               // the softest has the widest gap
        {0.5f, 0.45f, {15, 2, 15}}, {7.0f, -3.0f, {25, 20, 25}},  // clamped
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.intensity) + ", " + std::to_string(row.sharpness));
        EXPECT_EQ(VibrationPattern(row.intensity, row.sharpness), row.pattern);
    }
}

TEST(HapticsTest, ADeviceWithoutAMotorSaysSoOnceAndFeelsNothing) {
    TestEngine engine;
    engine.Module<Haptics>().SetBackend(std::make_unique<AbsentHapticsBackend>());
    Haptics::PlayTransient(0.1f, 0.1f);
    Haptics::PlaySuccess();
    Haptics::PlayTransient(1.0f, 1.0f);
    EXPECT_EQ(engine.Logger().Messages(LogLevel::Info),
              (std::vector<std::string>{
                  "Haptics: this device has no vibration; haptic feedback is not felt here"}));
    EXPECT_EQ(engine.Module<Haptics>().recorder(), nullptr);
}

TEST(RenderTextureTest, CreateClearAndReleaseFollowTheActiveTarget) {
    TestEngine engine;
    RenderTexture& ink = RenderTextures::Current().New(1080, 1920, 24, RenderTextureFormat::RGBA8_UNorm);
    // New only describes the texture; making it the active target is what creates it.
    EXPECT_FALSE(ink.IsCreated());
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(&ink);
    EXPECT_TRUE(ink.IsCreated());
    // ClearActive acts on whichever target is active, so it has to come before the previous one is
    // put back.
    RenderTexture::ClearActive(true, true, glm::vec4(0.0f));
    RenderTexture::SetActive(previous);
    EXPECT_EQ(RenderTexture::active(), nullptr);
    EXPECT_TRUE(ink.depthCleared());
    EXPECT_EQ(ink.clearedColor(), glm::vec4(0.0f));
    EXPECT_EQ(ink.width(), 1080);
    EXPECT_EQ(ink.depth(), 24);

    // Release undoes the creation but leaves the texture registered; Destroy is what brings the
    // count to zero.
    ink.Release();
    EXPECT_FALSE(ink.IsCreated());
    RenderTextures::Current().Destroy(ink);
    EXPECT_EQ(RenderTextures::Current().count(), 0u);
}

TEST(AnalyticsSinkTest, RecordsProgressionAndDesignEvents) {
    TestEngine engine;
    RecordingAnalyticsSink sink;
    sink.ProgressionEvent(AnalyticsSink::Progression::Start, "Level_0003", std::nullopt);
    // A score of 0 is still a score and is written out, while nullopt leaves the score part off.
    sink.ProgressionEvent(AnalyticsSink::Progression::Complete, "Level_0003", 0);
    sink.DesignEvent("Time:Level_0003", 12.5f);
    sink.DesignEvent("Skip", std::nullopt);
    EXPECT_EQ(sink.events(), (std::vector<std::string>{"progression start Level_0003",
                                                       "progression complete Level_0003 score 0",
                                                       "design Time:Level_0003 value 12.5", "design Skip"}));
}

}  // namespace
