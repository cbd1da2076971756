#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/EnumNames.h"

// The states and parameters an Animator plays, as data gives them. There is no skeletal animation:
// a state is a name with a length in seconds, and the Animator only keeps time.
struct AnimatorDefinition {
    static void Describe(TypeBuilder<AnimatorDefinition>& type);
    struct State {
        static void Describe(TypeBuilder<State>& type);
        std::string name;
        float length = 1.0f;  // seconds at speed 1
        bool loop = false;
    };
    // Leaves `from` (empty: any state of the layer) for `to` when `trigger` is set, or, with no
    // trigger, when `from` reaches its end.
    struct Transition {
        static void Describe(TypeBuilder<Transition>& type);
        std::string from;
        std::string to;
        std::string trigger;
    };
    struct Layer {
        static void Describe(TypeBuilder<Layer>& type);
        std::string name;
        std::vector<State> states;  // the first is the layer's default state
        std::vector<Transition> transitions;
    };
    enum class ParameterType : std::uint8_t { Float, Int, Bool, Trigger };
    struct Parameter {
        static void Describe(TypeBuilder<Parameter>& type);
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultValue = 0.0f;  // bools and ints too (0 false, 1 true)
    };

    std::vector<Layer> layers;
    std::vector<Parameter> parameters;
};
PACTUM_ENUM_NAMES(AnimatorDefinition::ParameterType, "AnimatorParameterType", Float, Int, Bool, Trigger);

// What an Animator reports about the state a layer is playing.
struct AnimatorStateInfo {
    std::string_view name;  // empty when the layer plays nothing
    float length = 0.0f;    // seconds
    // Played time divided by the length: 0.5 halfway through, 1 at the end, 2.25 a quarter into
    // the third loop of a looping state.
    float normalizedTime = 0.0f;
    bool loop = false;

    bool IsName(std::string_view state) const { return name == state; }
};

// Plays states of an AnimatorDefinition, one per layer, and keeps the parameters that scene code
// and dialogue commands set. Time advances in Update by the game clock times `speed`: a state
// entered at any step of a frame counts time from that frame's time (none of the frame passed
// before it), so at speed 1 a state of d seconds with an end transition leaves in the frame where
// a routine's wait of d begun with it ends (ClockRule in engine/core/Time.h).
// A missing state or parameter is reported as a warning naming the animator's object and changes
// nothing (content errors keep the game going).
class Animator : public Component {
public:
    static void Describe(TypeBuilder<Animator>& type);
    Animator() = default;
    explicit Animator(AnimatorDefinition definition) { SetDefinition(std::move(definition)); }

    // Replaces the definition; every layer goes to its default state and parameters to defaults.
    void SetDefinition(AnimatorDefinition definition);
    const AnimatorDefinition& definition() const { return _definition; }

    // Plays `state` from its start on `layer`; layer -1 means the first layer that has the state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    bool HasState(int layer, std::string_view state) const;
    int layerCount() const { return static_cast<int>(_layers.size()); }
    int GetLayerIndex(std::string_view layerName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    float speed = 1.0f;

    // Advances every layer by `seconds` of its own (on top of the clock) and takes the transitions
    // that are due.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct LayerState {
        int state = -1;
        double time = 0.0;   // seconds into the state
        double clock = 0.0;  // game time up to which `time` has been counted
    };
    struct ParameterValue {
        AnimatorDefinition::ParameterType type;
        float value;
    };

    int FindState(int layer, std::string_view state) const;
    ParameterValue* FindParameter(std::string_view name, AnimatorDefinition::ParameterType type);
    const ParameterValue* FindParameter(std::string_view name, AnimatorDefinition::ParameterType type) const;
    void TakeTransitions(int layer);
    void AdvanceLayer(int layer, double seconds);
    static double Now();
    void Enter(int layer, int state, float time);

    AnimatorDefinition _definition;
    std::vector<LayerState> _layers;
    std::vector<ParameterValue> _parameters;  // in the order of the definition's parameters
};
