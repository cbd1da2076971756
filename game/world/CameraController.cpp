/*
 * Connects the dialogue command camera_state to a state-driven camera. OnValueChanged moves the
 * handler to whichever runner is current, the handler starts a routine, and the routine reads
 * style and time, sets the blend, plays the state and waits. Each path through the routine ends in
 * one onComplete call, which lets the dialogue go on.
 */
#include "game/world/CameraController.h"

#include <array>
#include <cctype>

#include "engine/animation/Animator.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/dialogue/Value.h"
#include "engine/routines/Waits.h"

#include "game/variables/RunnerAttachment.h"

namespace {

// The index is the enum value: ParseStyle casts it straight to CameraBlendStyle, so the order has
// to match that enum.
constexpr std::array<const char*, 8> kStyleNames = {"Cut",    "EaseInOut", "EaseIn", "EaseOut",
                                                    "HardIn", "HardOut",   "Linear", "Custom"};

// Accepts the exact name or the plain index, so "Linear" and "6" both give style 6, while "linear"
// and "06" fail and leave `style` untouched.
bool ParseStyle(const std::string& text, CameraBlendStyle& style) {
    for (std::size_t i = 0; i < kStyleNames.size(); ++i) {
        if (text == kStyleNames[i] || text == std::to_string(i)) {
            style = static_cast<CameraBlendStyle>(i);
            return true;
        }
    }
    return false;
}

// A plain decimal number with '.' as its point.
bool ParseSeconds(const std::string& text, float& seconds) {
    // The character check comes first so that forms such as "1e3", "0x10" or "inf" are turned down
    // whatever ParseNumber would make of them.
    return !text.empty() && text.find_first_not_of("0123456789.+-") == std::string::npos &&
           Yarn::ParseNumber(text, seconds);
}

}  // namespace

void CameraController::OnValueChanged(const Handle<Yarn::DialogueRunner>& oldValue,
                                      const Handle<Yarn::DialogueRunner>& newValue) {
    if (Yarn::DialogueRunner* runner = oldValue.Get()) {
        runner->RemoveCommandHandler("camera_state");
    }
    if (Yarn::DialogueRunner* runner = newValue.Get()) {
        runner->AddBlockingCommandHandler(
            "camera_state", RunnerAttachment::Blocking<&CameraController::CameraTransitionTo>(*this));
    }
}

void CameraController::CameraTransitionTo(std::span<const std::string> parameters,
                                          std::function<void()> onComplete) {
    // The parameters are copied into a vector because the span only borrows them, while the
    // routine goes on across frames.
    StartRoutine(*this, DoCameraTransitionTo({parameters.begin(), parameters.end()}, std::move(onComplete)));
}

Routine CameraController::DoCameraTransitionTo(std::vector<std::string> parameters,
                                               std::function<void()> onComplete) {
    if (parameters.empty()) {
        Log::Warning(
            "camera_state: the command needs a state name, like <<camera_state closeup EaseInOut 1.5>>",
            this);
        onComplete();
        co_return;
    }
    std::string state = parameters[0];
    for (char& c : state) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    CameraBlendStyle style = CameraBlendStyle::Cut;
    if (parameters.size() >= 2 && !ParseStyle(parameters[1], style)) {
        Log::Warning("camera_state: '" + parameters[1] + "' is no blend style; the camera cuts", this);
        style = CameraBlendStyle::Cut;
    }
    float seconds = 0.0f;
    if (parameters.size() >= 3 && !ParseSeconds(parameters[2], seconds)) {
        Log::Warning("camera_state: '" + parameters[2] + "' is not a number of seconds; the blend takes none",
                     this);
        seconds = 0.0f;
    }
    if (StateDrivenCamera* camera = _stateDrivenCamera.Get()) {
        // The blend is set before Play, so the change of shot that the state causes already finds
        // the new style and time.
        camera->SetDefaultBlend(style, seconds);
        if (Animator* target = camera->animatedTarget()) {
            target->Play(state, camera->layerIndex());
        }
    }
    if (style != CameraBlendStyle::Cut && seconds > 0.0f) {
        co_await WaitForSeconds(seconds);
    }
    onComplete();
}

void CameraController::Describe(TypeBuilder<CameraController>& type) {
    type.PACTUM_FIELD(_reference).PACTUM_FIELD(_stateDrivenCamera);
}
