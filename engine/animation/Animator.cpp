/*
 * Keeps time for named states, one playing per layer, and moves each layer along its transitions.
 * Update measures the game time since a layer's clock, AdvanceLayer adds it to the state's time
 * scaled by speed, and TakeTransitions then follows what is due; SetTrigger runs that last step at
 * once. SetDefinition has to fill _layers and _parameters first, because the other methods use one
 * index for them and for the definition's own lists.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"

using ParameterType = AnimatorDefinition::ParameterType;

namespace {

const char* TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Float:
            return "float";
        case ParameterType::Int:
            return "int";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Trigger:
            return "trigger";
    }
    return "unknown";
}

}  // namespace

void Animator::SetDefinition(AnimatorDefinition definition) {
    _definition = std::move(definition);
    // The clock starts at now, so the first Update counts only the time that passed after this
    // call.
    _layers.assign(_definition.layers.size(), LayerState{-1, 0.0, Now()});
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        // A layer without states holds -1, which stands for playing nothing: it gains no time and
        // reports an empty info.
        _layers[i].state = _definition.layers[i].states.empty() ? -1 : 0;
    }
    // Values are pushed in the definition's order, since FindParameter takes the name from one
    // list and the value from the other at the same index. A trigger whose default is not 0 starts
    // out set.
    _parameters.clear();
    for (const auto& parameter : _definition.parameters) {
        _parameters.push_back({parameter.type, parameter.defaultValue});
    }
}

// Gives -1 for a layer out of range as well as for an unknown name, so callers need one check for
// both. If two states share a name, the first is found.
int Animator::FindState(int layer, std::string_view state) const {
    if (layer < 0 || layer >= layerCount()) {
        return -1;
    }
    const auto& states = _definition.layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::HasState(int layer, std::string_view state) const {
    return FindState(layer, state) >= 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i) {
        if (_definition.layers[static_cast<std::size_t>(i)].name == layerName) {
            return i;
        }
    }
    return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int found = -1;
    const bool anyLayer = layer < 0;
    if (anyLayer) {
        // The loop ends as soon as a state is found, which leaves `layer` at the layer that has
        // it. After a failed search `layer` is just the last index tried, so the warning goes by
        // anyLayer instead.
        for (int i = 0; i < layerCount() && found < 0; ++i) {
            found = FindState(i, state);
            layer = i;
        }
    } else {
        found = FindState(layer, state);
    }
    if (found < 0) {
        const std::string where = anyLayer ? std::string("any layer") : "layer " + std::to_string(layer);
        Log::Warning("Animator: the state \"" + std::string(state) + "\" does not exist on " + where +
                         " of " + gameObject().Name(),
                     this);
        return;
    }
    // The start is given as a share of the length: 0.5 in a state of 4 seconds starts 2 seconds
    // in. Transitions are not checked here, so a state started at its end leaves on the next
    // Update, Advance or SetTrigger.
    const float length =
        _definition.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(found)].length;
    Enter(layer, found, normalizedTime * length);
}

double Animator::Now() {
    return Time::timeAsDouble();
}

void Animator::Enter(int layer, int state, float time) {
    _layers[static_cast<std::size_t>(layer)] = LayerState{state, time, Now()};
}

// The name in the result is a view into the definition, so it must not be kept past a
// SetDefinition call.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || _layers[static_cast<std::size_t>(layer)].state < 0) {
        return {};
    }
    const LayerState& current = _layers[static_cast<std::size_t>(layer)];
    const auto& state =
        _definition.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(current.state)];
    AnimatorStateInfo info;
    info.name = state.name;
    info.length = state.length;
    info.loop = state.loop;
    // The time is not wrapped for loops: 9 seconds into a 4 second state gives 2.25. A state of
    // zero length reads as 1, already at its end, which also avoids dividing by zero.
    info.normalizedTime =
        state.length > 0.0f ? static_cast<float>(current.time / static_cast<double>(state.length)) : 1.0f;
    return info;
}

void Animator::OnEnable() {
    // Time while disabled does not count.
    const double now = Now();
    for (LayerState& layer : _layers) {
        layer.clock = now;
    }
}

void Animator::Update() {
    const double now = Now();
    for (int layer = 0; layer < layerCount(); ++layer) {
        LayerState& current = _layers[static_cast<std::size_t>(layer)];
        const double seconds = now - current.clock;
        // The clock moves up before the layer advances, because an end transition taken in
        // AdvanceLayer copies this clock into the next state.
        current.clock = now;
        AdvanceLayer(layer, seconds);
    }
}

// Leaves the clocks alone, so the next Update still counts its full gap on top of this. The
// seconds are scaled by speed too: Advance(1) at speed 2 moves a state by 2 seconds.
void Animator::Advance(float seconds) {
    for (int layer = 0; layer < layerCount(); ++layer) {
        AdvanceLayer(layer, seconds);
    }
}

void Animator::AdvanceLayer(int layer, double seconds) {
    LayerState& current = _layers[static_cast<std::size_t>(layer)];
    if (current.state >= 0) {
        current.time += seconds * static_cast<double>(speed);
    }
    TakeTransitions(layer);
}

// Takes at most one transition per hop, the first in list order that is due, then looks again from
// the new state. This lets one long step pass through several short states. With 2 transitions in
// the layer, a call makes at most 3 hops.
void Animator::TakeTransitions(int layer) {
    const auto& definition = _definition.layers[static_cast<std::size_t>(layer)];
    LayerState& current = _layers[static_cast<std::size_t>(layer)];
    // Bounded, so that a ring of transitions at the end of zero-length states cannot loop forever.
    for (std::size_t hops = 0; hops <= definition.transitions.size(); ++hops) {
        const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
        const AnimatorDefinition::Transition* taken = nullptr;
        for (const auto& transition : definition.transitions) {
            if (!transition.from.empty() && !info.IsName(transition.from)) {
                continue;
            }
            // Without a trigger, a transition needs a named `from` and fires once that state's
            // length has elapsed. The loop flag is not consulted, so a looping state with an end
            // transition leaves after its first round. A transition with neither `from` nor
            // trigger does not fire.
            if (transition.trigger.empty()
                    ? (!transition.from.empty() &&
                       ClockRule::HasElapsed(static_cast<float>(current.time), info.length))
                    : IsTriggerSet(transition.trigger)) {
                taken = &transition;
                break;
            }
        }
        if (taken == nullptr) {
            return;
        }
        const int target = FindState(layer, taken->to);
        // This return comes before the trigger is reset, so a trigger that leads to a missing
        // state stays set.
        if (target < 0) {
            Log::Warning("Animator: a transition leads to the missing state \"" + taken->to + "\" on " +
                             gameObject().Name(),
                         this);
            return;
        }
        // Time past the end of the state carries over into the next one.
        const double overflow =
            taken->trigger.empty() ? std::max(0.0, current.time - static_cast<double>(info.length)) : 0.0;
        // Used up before the next hop, so one SetTrigger cannot drive two transitions in a row,
        // and layers visited later no longer see it.
        if (!taken->trigger.empty()) {
            ResetTrigger(taken->trigger);
        }
        // An end transition keeps the layer's clock (Update has brought it up to now; the overflow
        // carries on from there); a trigger may be taken at any moment and starts from now.
        const double clock = taken->trigger.empty() ? current.clock : Now();
        // `current` refers to the entry in _layers, so the next hop reads the new state through
        // GetCurrentAnimatorStateInfo.
        current = LayerState{target, overflow, clock};
    }
}

Animator::ParameterValue* Animator::FindParameter(std::string_view name, ParameterType type) {
    return const_cast<ParameterValue*>(std::as_const(*this).FindParameter(name, type));
}

// The first parameter with the name decides: if its type differs, the search ends with a warning
// and null. Setters then do nothing, and getters return false or 0.
const Animator::ParameterValue* Animator::FindParameter(std::string_view name, ParameterType type) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_definition.parameters[i].name != name) {
            continue;
        }
        if (_parameters[i].type == type) {
            return &_parameters[i];
        }
        Log::Warning("Animator: the parameter \"" + std::string(name) + "\" of " + gameObject().Name() +
                         " is a " + TypeName(_parameters[i].type) + ", not a " + TypeName(type),
                     this);
        return nullptr;
    }
    Log::Warning(
        "Animator: the parameter \"" + std::string(name) + "\" does not exist on " + gameObject().Name(),
        this);
    return nullptr;
}

bool Animator::HasParameter(std::string_view name) const {
    for (const auto& parameter : _definition.parameters) {
        if (parameter.name == name) {
            return true;
        }
    }
    return false;
}

// Layers are tried at once, in index order, so the state may have changed by the time this
// returns. If no transition takes the trigger, it stays set for later checks.
void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* parameter = FindParameter(name, ParameterType::Trigger)) {
        parameter->value = 1.0f;
        for (int layer = 0; layer < layerCount(); ++layer) {
            TakeTransitions(layer);
        }
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* parameter = FindParameter(name, ParameterType::Trigger)) {
        parameter->value = 0.0f;
    }
}

// Searches by itself instead of through FindParameter, which would log a warning. TakeTransitions
// asks this on each Update, so a transition naming an undeclared trigger just reads as unset.
bool Animator::IsTriggerSet(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_definition.parameters[i].name == name && _parameters[i].type == ParameterType::Trigger) {
            return _parameters[i].value != 0.0f;
        }
    }
    return false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* parameter = FindParameter(name, ParameterType::Bool)) {
        parameter->value = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* parameter = FindParameter(name, ParameterType::Bool);
    return parameter != nullptr && parameter->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* parameter = FindParameter(name, ParameterType::Float)) {
        parameter->value = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* parameter = FindParameter(name, ParameterType::Float);
    return parameter != nullptr ? parameter->value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* parameter = FindParameter(name, ParameterType::Int)) {
        // Every parameter type shares one float, which holds whole numbers exactly up to 16777216;
        // 16777217 would read back as 16777216.
        parameter->value = static_cast<float>(value);
    }
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* parameter = FindParameter(name, ParameterType::Int);
    // The cast drops the fraction, so an int parameter with a default of 2.7 reads as 2.
    return parameter != nullptr ? static_cast<int>(parameter->value) : 0;
}

void AnimatorDefinition::Describe(TypeBuilder<AnimatorDefinition>& type) {
    type.PACTUM_FIELD(layers).PACTUM_FIELD(parameters);
}

void AnimatorDefinition::State::Describe(TypeBuilder<State>& type) {
    type.PACTUM_FIELD(name).PACTUM_FIELD(length).PACTUM_FIELD(loop);
}

void AnimatorDefinition::Transition::Describe(TypeBuilder<Transition>& type) {
    type.PACTUM_FIELD(from).PACTUM_FIELD(to).PACTUM_FIELD(trigger);
}

void AnimatorDefinition::Layer::Describe(TypeBuilder<Layer>& type) {
    type.PACTUM_FIELD(name).PACTUM_FIELD(states).PACTUM_FIELD(transitions);
}

void AnimatorDefinition::Parameter::Describe(TypeBuilder<Parameter>& type) {
    type.PACTUM_FIELD(name).PACTUM_FIELD(type).PACTUM_FIELD(defaultValue);
}

namespace {

// These wrappers give the registered methods a single string argument; for Play, the layer and
// start time stay at their defaults, so the first layer with the state plays it from its start.
void PlayState(Animator& animator, std::string state) {
    animator.Play(state);
}
void SetTriggerNamed(Animator& animator, std::string name) {
    animator.SetTrigger(name);
}
void ResetTriggerNamed(Animator& animator, std::string name) {
    animator.ResetTrigger(name);
}

}  // namespace

// The definition goes through SetDefinition, which puts every layer in its default state.
void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Property<&Animator::definition, &Animator::SetDefinition>("_definition")
        .PACTUM_FIELD(speed)
        .Method<&PlayState>("Play")
        .Method<&SetTriggerNamed>("SetTrigger")
        .Method<&ResetTriggerNamed>("ResetTrigger");
}
