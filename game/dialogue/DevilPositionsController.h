#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

#include "game/dialogue/DevilPosition.h"

// Moves the devil figure between the marked places of the dialogue scene. When created it stands
// at a random one of `_positions`; each ChangePosition (bound in scene data) glides it, moving and
// turning together over a random 0.5 to 1 seconds with the default ease, to a random place that the
// current one allows. A change during a movement abandons it where it stands and heads for the new
// place from there.
//
// With no places, or a place that allows none, the devil stays where it is.
class DevilPositionsController : public Component {
public:
    static void Describe(TypeBuilder<DevilPositionsController>& type);
    static constexpr float kMinMoveSeconds = 0.5f;
    static constexpr float kMaxMoveSeconds = 1.0f;

    // Serialized fields, in this order.
    std::vector<Handle<DevilPosition>> _positions;
    Handle<Transform> _devil;
    Handle<DevilPosition> _currentPosition;  // run-time: the place the devil stands at or moves to
    Sequence _movementTween;                 // run-time: the running movement, or none

    DevilPositionsController() = default;
    DevilPositionsController(const DevilPositionsController& other)
        : Component(other), _positions(other._positions), _devil(other._devil) {}

    void ChangePosition();

protected:
    void Awake() override;
};
