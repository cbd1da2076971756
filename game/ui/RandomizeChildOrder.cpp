/*
 * Reorders the object's children at random, in place, whenever it is enabled.
 */
#include "game/ui/RandomizeChildOrder.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"

void RandomizeChildOrder::Describe(TypeBuilder<RandomizeChildOrder>& /*type*/) {}

void RandomizeChildOrder::OnEnable() {
    Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        // A move shifts the siblings, so each step looks up afresh who stands at i.
        self.GetChild(i).SetSiblingIndex(Random::RangeInt(0, self.childCount()));
    }
}
