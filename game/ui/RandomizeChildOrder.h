#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"

// Shuffles its children at each enable: each index in turn, the child standing there is moved to a
// random index (so one child may move twice and another not at all).
class RandomizeChildOrder : public Component {
public:
    static void Describe(TypeBuilder<RandomizeChildOrder>& type);

protected:
    void OnEnable() override;
};
