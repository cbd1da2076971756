/*
 * Connects one record's three value references to its animator parameter. Subscribe stores the
 * animator, adds a handler to each reference and then calls the handlers once by hand, so the
 * parameter is right before any change arrives. All three handlers stay connected whatever the
 * type, and the check of _type inside each lets only the matching one write.
 */
#include "game/world/AnimatorParameter.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"

namespace {

template <auto Handler, class R>
void Subscribe(R& reference, AnimatorParameter* record) {
    // auto makes a copy of the handler list, so the added handler takes effect only when
    // SetEventValueChanged hands the list back.
    auto list = reference.EventValueChanged();
    list += Bind<Handler>(record);
    reference.SetEventValueChanged(std::move(list));
}

template <auto Handler, class R>
void Unsubscribe(R& reference, AnimatorParameter* record) {
    auto list = reference.EventValueChanged();
    // The handler is matched by function and record address, so the record must sit where it was
    // when it subscribed.
    list -= Bind<Handler>(record);
    reference.SetEventValueChanged(std::move(list));
}

}  // namespace

// The leading :: on the helper calls is needed because this method hides the file's template of
// the same name. The animator is stored first since the handlers called below write through it.
void AnimatorParameter::Subscribe(Handle<Animator> animator) {
    _animator = animator;
    ::Subscribe<&AnimatorParameter::OnBoolValueChanged>(_boolValue, this);
    ::Subscribe<&AnimatorParameter::OnFloatValueChanged>(_floatValue, this);
    ::Subscribe<&AnimatorParameter::OnIntValueChanged>(_intValue, this);
    OnBoolValueChanged(false, _boolValue.Value());
    OnFloatValueChanged(0.0f, _floatValue.Value());
    OnIntValueChanged(0, _intValue.Value());
}

void AnimatorParameter::Unsubscribe() {
    ::Unsubscribe<&AnimatorParameter::OnBoolValueChanged>(_boolValue, this);
    ::Unsubscribe<&AnimatorParameter::OnFloatValueChanged>(_floatValue, this);
    ::Unsubscribe<&AnimatorParameter::OnIntValueChanged>(_intValue, this);
}

void AnimatorParameter::OnBoolValueChanged(bool /*oldValue*/, bool newValue) {
    Animator* animator = _animator.Get();
    if (_type == ParameterType::Bool && animator != nullptr) {
        animator->SetBool(_parameterName, newValue);
    }
}

void AnimatorParameter::OnFloatValueChanged(float /*oldValue*/, float newValue) {
    Animator* animator = _animator.Get();
    if (_type == ParameterType::Float && animator != nullptr) {
        animator->SetFloat(_parameterName, newValue);
    }
}

void AnimatorParameter::OnIntValueChanged(int /*oldValue*/, int newValue) {
    Animator* animator = _animator.Get();
    if (_type == ParameterType::Int && animator != nullptr) {
        animator->SetInteger(_parameterName, newValue);
    }
}

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& type) {
    type.PACTUM_FIELD(_parameterName)
        .PACTUM_FIELD(_boolValue)
        .PACTUM_FIELD(_floatValue)
        .PACTUM_FIELD(_intValue)
        .PACTUM_FIELD(_type);
}
