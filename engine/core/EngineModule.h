#pragma once

#include <cstdint>

class Component;
class GameObject;
class ObjectRemap;

// The steps of a frame that engine modules take part in. Engine::Step runs them in this order,
// interleaved with the component steps it runs itself (pending Starts, Update, LateUpdate and the
// destruction of marked objects). Each system has a step of its own; modules that share a step
// (a test's recorder beside the real module) run in the order they were first made.
enum class FrameStep : std::uint8_t {
    Input,            // 1. input snapshot...
    Physics,          //    ...then physics contacts (trigger and collision callbacks)
    PointerEvents,    // 2. UI and world pointer events
    Routines,         // 5. routines waiting for the next frame or for seconds
    Tweens,           // 6. tweens
    CameraBrain,      // 8. camera brain...
    Render,           //    ...then rendering (front end only)
    EndOfFrame,       // 9. routines waiting for the end of the frame
    SceneOperations,  // 10. scene operations advance and fire completions...
    Save,             //     ...then the saved stores write what changed
    Count
};

// A part of the engine that lives as long as its Engine and runs in some steps of the frame
// (routines, tweens, physics, UI events, scene manager...). Modules above engine/core register
// themselves through Engine::Module<T>(), which makes one per engine on first use, so the core
// never names them.
class EngineModule {
public:
    virtual ~EngineModule() = default;

    // Bit (1 << step) for each FrameStep this module runs in.
    virtual std::uint32_t FrameSteps() const { return 0; }
    virtual void RunFrameStep(FrameStep /*step*/) {}

    // A component with attached routines was deactivated or is being destroyed.
    virtual void StopRoutinesOf(Component& /*component*/) {}

    // The engine copied a subtree (`remap` maps each original object and component to its copy):
    // called after the copies' own RemapReferences and before the copy wakes.
    virtual void OnCopied(GameObject& /*copy*/, const ObjectRemap& /*remap*/) {}

    static constexpr std::uint32_t StepBit(FrameStep step) { return 1u << static_cast<std::uint32_t>(step); }
};
