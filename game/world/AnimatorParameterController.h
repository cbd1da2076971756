#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

#include "game/world/AnimatorParameter.h"

// Feeds shared values into parameters of `_animator`: while enabled, every record of `_parameters`
// follows its sources (see AnimatorParameter) and pushes their current values at each enable.
class AnimatorParameterController : public Component {
public:
    static void Describe(TypeBuilder<AnimatorParameterController>& type);
    // Serialized fields.
    Handle<Animator> _animator;
    std::vector<AnimatorParameter> _parameters;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
