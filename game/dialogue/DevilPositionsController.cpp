/*
 * Puts the devil at a random marked place in Awake, then moves it from place to place: the current
 * place picks the next, and a joined pair of tweens carries the transform there. _currentPosition
 * links one ChangePosition call to the next.
 */
#include "game/dialogue/DevilPositionsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectRemap.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/tween/Tweens.h"

void DevilPositionsController::Awake() {
    Transform* devil = _devil.Get();
    // Leaving here keeps _currentPosition empty, so ChangePosition finds no next place either.
    if (_positions.empty() || devil == nullptr) {
        return;
    }
    const int count = static_cast<int>(_positions.size());
    _currentPosition = _positions[static_cast<std::size_t>(Random::RangeInt(0, count))];
    if (const DevilPosition* start = _currentPosition.Get()) {
        devil->SetPosition(start->transform().position());
        devil->SetRotation(start->transform().rotation());
    }
}

void DevilPositionsController::ChangePosition() {
    const float duration = Random::RangeFloat(kMinMoveSeconds, kMaxMoveSeconds);
    const DevilPosition* current = _currentPosition.Get();
    DevilPosition* next = current != nullptr ? current->GetValidNextPosition() : nullptr;
    Transform* devil = _devil.Get();
    if (next == nullptr || devil == nullptr) {
        return;
    }
    // Set when the move starts, not when it ends, so a call during the movement picks from the
    // links of the new target.
    _currentPosition = next;
    // Without this, the old and the new sequence would both drive the same transform.
    _movementTween.Kill();
    _movementTween = Tweens::MakeSequence();
    _movementTween.Join(Tweens::Move(*devil, next->transform().position(), duration))
        .Join(Tweens::Rotate(*devil, next->transform().rotation(), duration));
}

void DevilPositionsController::Describe(TypeBuilder<DevilPositionsController>& type) {
    type.PACTUM_FIELD(_positions).PACTUM_FIELD(_devil).PACTUM_METHOD(ChangePosition);
}
