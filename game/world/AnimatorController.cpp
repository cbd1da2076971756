/*
 * Turns one text argument into an animator request and applies it to every animator whose handle
 * resolves. SetFloat, SetInt and SetBool share the SetValue template and hand it their parser, an
 * example for the error message and the animator call to make. SetTrigger needs only a name, so it
 * bypasses the template. Parsing is finished before the loop starts, so a text that fails to
 * convert reaches no animator.
 */
#include "game/world/AnimatorController.h"

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

#include "game/world/ParameterText.h"

void AnimatorController::SwapVisibility(GameObject* object) {
    if (object != nullptr) {
        object->SetActive(!object->activeSelf());
    }
}

// The parsers are handed in as lambdas that call them, not as their addresses: clang for
// WebAssembly gives a function whose address is taken before its return type (an optional) is
// instantiated a placeholder signature, and the linker then binds the call to a stub that traps.
template <class T, class Parse, class Apply>
void AnimatorController::SetValue(const char* operation, const char* example, const std::string& parameter,
                                  Parse parse, Apply apply) {
    const std::vector<std::string_view> pieces = SplitParameterText(parameter);
    // "Speed,1.5" gives the pieces "Speed" and "1.5", and the second is parsed. "Speed" alone
    // gives one piece, so the size check yields nullopt without reading pieces[1]. Pieces after
    // the second are not looked at.
    const std::optional<T> value = pieces.size() > 1 ? parse(pieces[1]) : std::nullopt;
    if (!value) {
        Log::Error(Format("AnimatorController: {0} on {1} needs a parameter name and a value, as in \"{2}\", "
                          "not \"{3}\"",
                          operation, gameObject().Name(), example, parameter),
                   this);
        return;
    }
    // The apply lambdas take a std::string, to which a string_view does not convert implicitly;
    // one copy serves all animators.
    const std::string name(pieces[0]);
    Log::Info(Format("{0} {1}", name, *value), this);
    for (const Handle<Animator>& handle : animators) {
        // An empty handle is skipped and the remaining animators still get the value.
        if (Animator* animator = handle.Get()) {
            apply(*animator, name, *value);
        }
    }
}

void AnimatorController::SetFloat(const std::string& parameter) {
    SetValue<float>(
        "SetFloat", "Speed,1.5", parameter, [](std::string_view text) { return ParseParameterFloat(text); },
        [](Animator& animator, const std::string& name, float value) { animator.SetFloat(name, value); });
}

void AnimatorController::SetInt(const std::string& parameter) {
    SetValue<int>(
        "SetInt", "Count,2", parameter, [](std::string_view text) { return ParseParameterInt(text); },
        [](Animator& animator, const std::string& name, int value) { animator.SetInteger(name, value); });
}

void AnimatorController::SetBool(const std::string& parameter) {
    SetValue<bool>(
        "SetBool", "Open,true", parameter, [](std::string_view text) { return ParseParameterBool(text); },
        [](Animator& animator, const std::string& name, bool value) { animator.SetBool(name, value); });
}

void AnimatorController::SetTrigger(const std::string& parameter) {
    // front() needs the split to return at least one piece, even for an empty text. Whatever
    // follows a separator is dropped: "Jump,1" sets the trigger "Jump".
    const std::string name(SplitParameterText(parameter).front());
    Log::Info(name, this);
    for (const Handle<Animator>& handle : animators) {
        if (Animator* animator = handle.Get()) {
            animator->SetTrigger(name);
        }
    }
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
    type.PACTUM_FIELD(animators)
        .PACTUM_METHOD(SetFloat)
        .PACTUM_METHOD(SetInt)
        .PACTUM_METHOD(SetBool)
        .PACTUM_METHOD(SetTrigger);
}
