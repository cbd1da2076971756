#include "game/world/InteractableCharacter.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/services/Haptics.h"

#include "tests/game/levels/LevelFlowContent.h"
#include "tests/support/CharacterStage.h"
#include "tests/support/TestClips.h"

namespace {

// Steps at 1/64 s, which adds up exactly, so "one second" is 64 frames.
constexpr float kExactStep = 1.0f / 64.0f;

class InteractableCharacterTest : public ::testing::Test {
protected:
    InteractableCharacterTest() {
        content.WriteScene("Dialogue");
        character = &stage.AddCharacter("Imp", {0, 0, 0});
    }

    float ShownFill() {
        return CharacterStage::Part(*character, "Canvas/Ring").GetComponent<Image>()->fillAmount();
    }
    int Pulses() { return static_cast<int>(engine.Module<Haptics>().recorder()->played().size()); }
    void PlacePlayer(float x) { stage.player->SetPosition({x, 0, 0}); }
    void StepExact(int frames) { engine.StepFrames(frames, kExactStep); }

    // Steps at 1/60 s for `seconds` and returns, for each probe, the time after the call at which it
    // first held (or -1).
    std::vector<float> Timeline(float seconds, const std::vector<std::function<bool()>>& probes) {
        std::vector<float> first(probes.size(), -1.0f);
        const double start = engine.time().time;
        while (engine.time().time - start < seconds) {
            engine.StepFrames(1);
            for (std::size_t i = 0; i < probes.size(); ++i) {
                if (first[i] < 0.0f && probes[i]()) {
                    first[i] = static_cast<float>(engine.time().time - start);
                }
            }
        }
        return first;
    }

    // Plays the character's return from a won dialogue: disabled by the world, won, enabled again.
    void ReturnFromWonDialogue() {
        stage.world->SetActive(false);
        character->SetDialogueSuccess(true);
        stage.world->SetActive(true);
    }

    TestEngine engine;
    LevelFlowContent content{engine};
    CharacterStage stage{engine};
    InteractableCharacter* character = nullptr;
};

TEST_F(InteractableCharacterTest, RegistersWhileItExistsAndOutlinesItsVisual) {
    ASSERT_EQ(stage.collection->Items().size(), 1u);
    EXPECT_EQ(stage.collection->Items()[0].Get(), character);
    EXPECT_TRUE(CharacterStage::Part(*character, "Visual").GetComponent<Outline>()->enabled());
    engine.Destroy(character->gameObject());
    engine.StepFrames(1);
    EXPECT_TRUE(stage.collection->Items().empty());
}

TEST_F(InteractableCharacterTest, RingFillsInRangeDrainsOutsideAndNeverShowsEmptyOrFull) {
    // Exactly at the fill distance counts as in range.
    PlacePlayer(2.0f);
    StepExact(32);
    EXPECT_FLOAT_EQ(character->_currentInteractionFill, 0.5f);
    EXPECT_FLOAT_EQ(ShownFill(), 0.05f + 0.9f * 0.5f);

    // Leaving drains at the same speed, down to a ring that still shows 0.05.
    PlacePlayer(2.01f);
    StepExact(16);
    EXPECT_FLOAT_EQ(character->_currentInteractionFill, 0.25f);
    StepExact(64);
    EXPECT_FLOAT_EQ(character->_currentInteractionFill, 0.0f);
    EXPECT_FLOAT_EQ(ShownFill(), 0.05f);
    EXPECT_FALSE(character->_dialogueStarted);
}

TEST_F(InteractableCharacterTest, FullAfterOneSecondAtSpeedOneRequestsTheDialogueShowingNinetyFive) {
    PlacePlayer(1.0f);
    StepExact(63);
    EXPECT_FALSE(character->_dialogueStarted);
    StepExact(1);
    EXPECT_TRUE(character->_dialogueStarted);
    EXPECT_FLOAT_EQ(ShownFill(), 0.95f);
    // A light pulse about every 0.1 s while filling: the countdown of 0.1 s runs out on the seventh
    // frame after a pulse, and the next frame pulses, so frames 1, 9, 17, ... 57 of 64.
    EXPECT_EQ(Pulses(), 8);
    for (const auto& pulse : engine.Module<Haptics>().recorder()->played()) {
        EXPECT_FLOAT_EQ(pulse.intensity, 0.1f);
        EXPECT_FLOAT_EQ(pulse.sharpness, 0.1f);
    }
}

TEST_F(InteractableCharacterTest, EachPulseOfTheFillingRingBlipsHigherAsItFills) {
    // Longer than a frame: each blip is still playing when looked for.
    AudioClip& blip = CreateTestClip(engine, "Blip", 0.5f);
    character->_fillSound = &blip;
    PlacePlayer(1.0f);
    std::vector<float> pitches;
    std::uint32_t lastSerial = 0;
    for (int frame = 0; frame < 64; ++frame) {
        StepExact(1);
        for (const AudioVoice& voice : engine.Module<AudioModule>().voices()) {
            if (voice.clip == &blip && voice.serial > lastSerial) {
                lastSerial = voice.serial;
                pitches.push_back(voice.play.pitch);
            }
        }
    }
    ASSERT_EQ(pitches.size(), static_cast<std::size_t>(Pulses())) << "one blip with each haptic pulse";
    EXPECT_FLOAT_EQ(pitches.front(), 1.0f + 1.0f / 64.0f);
    EXPECT_TRUE(std::is_sorted(pitches.begin(), pitches.end()));
    EXPECT_LT(pitches.back(), 2.0f);
    EXPECT_GT(pitches.back(), 1.8f);
}

TEST_F(InteractableCharacterTest, StartingTheDialogueFocusesFadesPublishesAndLoadsTheDialogueScene) {
    PlacePlayer(1.0f);
    const std::vector<float> at =
        Timeline(2.0f, {
                           [&] { return CharacterStage::Part(*character, "Focus").activeSelf(); },
                           [&] { return stage.screenFade->Value(); },
                           [&] { return stage.currentCharacter->Value().Get() == character; },
                           [&] { return content.IsLoaded("Dialogue"); },
                       });
    const float dt = TestEngine::kStep;
    const float full = 1.0f + dt;  // the frame the fill reaches 1 (61 frames of 1/60 s)
    EXPECT_NEAR(at[0], full, dt * 1.5f);
    EXPECT_NEAR(at[1], full + 0.4f, dt * 1.5f);
    EXPECT_NEAR(at[2], full + 0.9f, dt * 1.5f);
    EXPECT_GT(at[3], at[2]);
    // The fade comes down once the dialogue scene has loaded.
    EXPECT_FALSE(stage.screenFade->Value());
    EXPECT_EQ(stage.currentView->Value(), nullptr);
    EXPECT_EQ(stage.currentProgram->Value(), nullptr);

    // After the request the ring shows empty and stays quiet while the player stays close.
    const int pulses = Pulses();
    EXPECT_FLOAT_EQ(ShownFill(), 0.05f);
    EXPECT_LT(character->_currentInteractionFill, 0.0f);
    engine.StepFrames(60);
    EXPECT_EQ(Pulses(), pulses);
    EXPECT_FLOAT_EQ(ShownFill(), 0.05f);
    // Stepping out clamps it back to 0 at once.
    PlacePlayer(5.0f);
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(character->_currentInteractionFill, 0.0f);
}

TEST_F(InteractableCharacterTest, ClicksAreIgnoredWhileAStartIsPendingAndAfterAWin) {
    character->OnClick();
    character->OnClick();
    engine.StepFrames(60);
    EXPECT_TRUE(content.IsLoaded("Dialogue"));

    InteractableCharacter& won = stage.AddCharacter("Won", {10, 0, 0});
    won.SetDialogueSuccess(true);
    won.OnClick();
    EXPECT_FALSE(won._dialogueStarted);
    EXPECT_FALSE(CharacterStage::Part(won, "Focus").activeSelf());
}

TEST_F(InteractableCharacterTest, AWonDialoguePlaysTheEndingOnTheTimelineFromTheReEnable) {
    int raised = 0;
    character->EventIsDone += HandlerList<>([&] { ++raised; });
    CharacterStage::Part(*character, "Focus").SetActive(true);
    Transform& visual = CharacterStage::Part(*character, "Visual").transform();
    auto* animator = visual.gameObject().GetComponent<::Animator>();
    auto* spawner = character->gameObject().GetComponent<CountingDooberSpawner>();

    ReturnFromWonDialogue();
    // At once: evil, no outline, ring hidden, driven to hell with the angry face.
    EXPECT_FLOAT_EQ(CharacterStage::Part(*character, "Visual").GetComponent<CharacterView>()->Evilness(),
                    1.0f);
    EXPECT_FALSE(visual.gameObject().GetComponent<Outline>()->enabled());
    EXPECT_FALSE(CharacterStage::Part(*character, "Canvas").activeSelf());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("DriveToHell"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("FaceAngry"));
    EXPECT_TRUE(CharacterStage::Part(*character, "Particles").GetComponent<ParticleSystem>()->isEmitting());

    const std::vector<float> at = Timeline(
        5.0f, {
                  [&] { return !CharacterStage::Part(*character, "Focus").activeSelf(); },
                  [&] {
                      return CharacterStage::Part(*character, "Portal")
                          .GetComponent<::Animator>()
                          ->IsTriggerSet("OpenPortal");
                  },
                  [&] { return visual.localPosition().y < 0.0f; },
                  [&] { return visual.localPosition().y == -2.5f && visual.localScale() == glm::vec3(0.6f); },
                  [&] { return character->IsDone(); },
              });
    const float dt = TestEngine::kStep;
    EXPECT_FLOAT_EQ(at[0], dt);
    // The timed steps count from the end of that first frame, where the focus camera went off. The
    // descent starts at 3.5 s; its first frame writes the start pose, so it shows one frame later,
    // and it ends exactly 0.5 s after it started.
    for (auto [seen, expected] :
         {std::pair{at[1], 2.5f + dt}, {at[2], 3.5f + 2 * dt}, {at[3], 4.0f + dt}, {at[4], 4.4f + dt}}) {
        SCOPED_TRACE(expected);
        EXPECT_NEAR(seen, expected, 1e-3f);
    }
    EXPECT_FALSE(CharacterStage::Part(*character, "Particles").GetComponent<ParticleSystem>()->isEmitting());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(spawner->_instances.size(), 1u);
    EXPECT_FALSE(character->gameObject().activeSelf());
}

TEST_F(InteractableCharacterTest, DisabledMidEndingIsDoneAtOnceWithoutAnIconAndStaysHidden) {
    int raised = 0;
    character->EventIsDone += HandlerList<>([&] { ++raised; });
    auto* spawner = character->gameObject().GetComponent<CountingDooberSpawner>();
    ReturnFromWonDialogue();
    engine.StepFrames(180);  // 3 s: the portal is open, the descent has not finished

    stage.world->SetActive(false);
    EXPECT_TRUE(character->IsDone());
    EXPECT_EQ(raised, 1);
    stage.world->SetActive(true);
    engine.StepFrames(180);
    EXPECT_FALSE(character->gameObject().activeInHierarchy());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(spawner->_instances.empty());
}

TEST_F(InteractableCharacterTest, ALostDialogueGoesBackToIdleAndCanBeTalkedToAgain) {
    PlacePlayer(1.0f);
    engine.StepFrames(120);
    ASSERT_TRUE(content.IsLoaded("Dialogue"));
    stage.world->SetActive(false);
    stage.world->SetActive(true);
    EXPECT_FALSE(character->_dialogueStarted);
    engine.StepFrames(300);
    EXPECT_FALSE(character->IsDone());
    EXPECT_TRUE(character->gameObject().activeSelf());
    EXPECT_FALSE(CharacterStage::Part(*character, "Focus").activeSelf());
    // Out of range and back: the ring fills again from 0.
    PlacePlayer(5.0f);
    engine.StepFrames(1);
    PlacePlayer(1.0f);
    engine.StepFrames(30);
    EXPECT_NEAR(character->_currentInteractionFill, 0.5f, 0.01f);
}

TEST_F(InteractableCharacterTest, DebugFinishOnAnIdleCharacterPlaysTheWholeEndingAndSendsTheIcon) {
    auto* spawner = character->gameObject().GetComponent<CountingDooberSpawner>();
    character->DebugFinish();
    EXPECT_TRUE(character->DialogueSuccess());
    engine.StepFrames(4 * 60 + 30);
    EXPECT_TRUE(character->IsDone());
    EXPECT_FALSE(character->gameObject().activeSelf());
    EXPECT_EQ(spawner->_instances.size(), 1u);
    engine.StepFrames(60);
    EXPECT_EQ(spawner->arrivals, 1);
}

TEST_F(InteractableCharacterTest, TheStartingFaceIsPlayedAtTheStartStep) {
    InteractableCharacter& smiling = stage.AddCharacter("Smiling", {10, 0, 0}, false);
    smiling._startingFaceTrigger = "Happy";
    smiling.gameObject().SetActive(true);
    engine.StepFrames(1);
    auto* animator = CharacterStage::Part(smiling, "Visual").GetComponent<::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("FaceHappy"));
}

}  // namespace
