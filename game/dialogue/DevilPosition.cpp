/*
 * Picks at random one of the places linked to this one.
 */
#include "game/dialogue/DevilPosition.h"

#include "engine/core/ObjectRemap.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"

DevilPosition* DevilPosition::GetValidNextPosition() const {
    if (_validNextPositions.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(_validNextPositions.size());
    // The index must stay below count, so RangeInt has to leave out its upper bound: three places
    // give 0, 1 or 2.
    return _validNextPositions[static_cast<std::size_t>(Random::RangeInt(0, count))].Get();
}

void DevilPosition::Describe(TypeBuilder<DevilPosition>& type) {
    type.PACTUM_FIELD(_validNextPositions);
}
