#include "engine/animation/AnimationRegistration.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/BlendShapeMesh.h"
#include "engine/animation/Outline.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/data/TypeRegistry.h"

namespace {

void RegisterAnimator(TypeRegistry& registry) {
    using Definition = AnimatorDefinition;
    registry.RegisterEnum<Definition::ParameterType>("AnimatorParameterType",
                                                     {{"Float", Definition::ParameterType::Float},
                                                      {"Int", Definition::ParameterType::Int},
                                                      {"Bool", Definition::ParameterType::Bool},
                                                      {"Trigger", Definition::ParameterType::Trigger}});
    registry.RegisterType<Definition::State>("AnimatorState")
        .Field("name", &Definition::State::name)
        .Field("length", &Definition::State::length)
        .Field("loop", &Definition::State::loop);
    registry.RegisterType<Definition::Transition>("AnimatorTransition")
        .Field("from", &Definition::Transition::from)
        .Field("to", &Definition::Transition::to)
        .Field("trigger", &Definition::Transition::trigger);
    registry.RegisterType<Definition::Layer>("AnimatorLayer")
        .Field("name", &Definition::Layer::name)
        .Field("states", &Definition::Layer::states)
        .Field("transitions", &Definition::Layer::transitions);
    registry.RegisterType<Definition::Parameter>("AnimatorParameter")
        .Field("name", &Definition::Parameter::name)
        .Field("type", &Definition::Parameter::type)
        .Field("defaultValue", &Definition::Parameter::defaultValue);
    registry.RegisterType<Definition>("AnimatorDefinition")
        .Field("layers", &Definition::layers)
        .Field("parameters", &Definition::parameters);

    // The definition goes through SetDefinition, which puts every layer in its default state.
    registry.RegisterComponent<Animator>("Animator")
        .Property<Definition>(
            "_definition", [](const Animator& animator) { return animator.definition(); },
            [](Animator& animator, Definition definition) { animator.SetDefinition(std::move(definition)); })
        .Field("speed", &Animator::speed)
        .Method<std::string>("Play", [](Animator& animator, std::string state) { animator.Play(state); })
        .Method<std::string>("SetTrigger",
                             [](Animator& animator, std::string name) { animator.SetTrigger(name); })
        .Method<std::string>("ResetTrigger",
                             [](Animator& animator, std::string name) { animator.ResetTrigger(name); });
}

void RegisterLegacyAnimation(TypeRegistry& registry) {
    registry.RegisterType<AnimationClip>("AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop);
    // Clips are added one by one, as the component keeps a playing state beside each. JSON keys are
    // read in name order, so "_clip" (the default clip) is set before "_clips" adds theirs; AddClip
    // only picks a default when none is set.
    registry.RegisterComponent<Animation>("Animation")
        .Property<std::string>(
            "_clip", [](const Animation& animation) { return animation.clip(); },
            [](Animation& animation, std::string clip) { animation.SetClip(std::move(clip)); })
        .Property<std::vector<AnimationClip>>("_clips", nullptr,
                                              [](Animation& animation, std::vector<AnimationClip> clips) {
                                                  for (AnimationClip& clip : clips) {
                                                      animation.AddClip(std::move(clip));
                                                  }
                                              })
        .Method("Play", [](Animation& animation) { animation.Play(); })
        .Method("Stop", [](Animation& animation) { animation.Stop(); });
}

// The weights list sets the number of blend shapes too.
std::vector<float> BlendShapeWeights(const SkinnedMeshRenderer& renderer) {
    std::vector<float> weights(static_cast<std::size_t>(renderer.blendShapeCount()));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        weights[i] = renderer.GetBlendShapeWeight(static_cast<int>(i));
    }
    return weights;
}

void SetBlendShapeWeights(SkinnedMeshRenderer& renderer, std::vector<float> weights) {
    renderer.SetBlendShapeCount(static_cast<int>(weights.size()));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        renderer.SetBlendShapeWeight(static_cast<int>(i), weights[i]);
    }
}

void RegisterCurves(TypeRegistry& registry) {
    registry.RegisterType<Keyframe>("Keyframe")
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
}

void RegisterEffects(TypeRegistry& registry) {
    registry.RegisterEnum<MinMaxCurve::Mode>("MinMaxCurveMode",
                                             {{"Constant", MinMaxCurve::Mode::Constant},
                                              {"TwoConstants", MinMaxCurve::Mode::TwoConstants},
                                              {"Curve", MinMaxCurve::Mode::Curve},
                                              {"TwoCurves", MinMaxCurve::Mode::TwoCurves}});
    registry.RegisterType<MinMaxCurve>("MinMaxCurve")
        .Field("mode", &MinMaxCurve::mode)
        .Field("constant", &MinMaxCurve::constant)
        .Field("constantMin", &MinMaxCurve::constantMin)
        .Field("constantMax", &MinMaxCurve::constantMax);
    registry.RegisterComponent<ParticleSystem>("ParticleSystem")
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages)
        .Method("Play", [](ParticleSystem& system) { system.Play(); })
        .Method("Stop", [](ParticleSystem& system) { system.Stop(); })
        .Method("Clear", [](ParticleSystem& system) { system.Clear(); })
        .Method("Emit", &ParticleSystem::Emit);
    BlendShapeMesh::Register(registry);
    // The weights list sets the number of blend shapes; a mesh with more shapes adds weights.
    registry.RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .Property<std::vector<float>>("_blendShapeWeights", &BlendShapeWeights, &SetBlendShapeWeights)
        .Property<const BlendShapeMesh*>(
            "_mesh", [](const SkinnedMeshRenderer& r) { return r.mesh(); },
            [](SkinnedMeshRenderer& r, const BlendShapeMesh* mesh) { r.SetMesh(mesh); })
        .Property<Color>(
            "_color", [](const SkinnedMeshRenderer& r) { return r.color(); },
            [](SkinnedMeshRenderer& r, Color color) { r.SetColor(color); });
    // The outline shows while the component is enabled.
    registry.RegisterComponent<Outline>("Outline")
        .Field("outlineColor", &Outline::outlineColor)
        .Field("outlineWidth", &Outline::outlineWidth)
        .Method("SetEnabled", &Outline::SetEnabled);
}

}  // namespace

void RegisterAnimationTypes(TypeRegistry& registry) {
    RegisterCurves(registry);
    RegisterAnimator(registry);
    RegisterLegacyAnimation(registry);
    RegisterEffects(registry);
}
