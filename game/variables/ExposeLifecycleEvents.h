/*
 * Forwards five lifecycle steps, each to its own scene event, with no condition and no state of
 * its own.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/SceneEvent.h"

// Exposes the lifecycle steps of its object to scene wiring.
class ExposeLifecycleEvents : public Component {
public:
    static void Describe(TypeBuilder<ExposeLifecycleEvents>& type);
    // Serialized fields.
    SceneEvent<> _onAwake;
    SceneEvent<> _onStart;
    SceneEvent<> _onDestroy;
    SceneEvent<> _onEnable;
    SceneEvent<> _onDisable;

protected:
    // A subclass that overrides one of these steps must call this version too, or the matching
    // scene event is no longer raised.
    void Awake() override { _onAwake.Invoke(); }
    void Start() override { _onStart.Invoke(); }
    void OnDestroy() override { _onDestroy.Invoke(); }
    void OnEnable() override { _onEnable.Invoke(); }
    void OnDisable() override { _onDisable.Invoke(); }
};
