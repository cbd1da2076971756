#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

#include "game/variables/Variable.h"

class DialogueEvilMeterVariable;
class FloatVariable;

// The bar in the dialogue's interface that shows how evil the other character has become. It moves
// only when a reward icon lands on it (UpdateFillBar), not when the evilness changes: the bar's
// width tweens in 0.3 seconds from `_fillRange.x` at evilness 0 to `_fillRange.y` at 1 (clamped),
// keeping its height. It starts at the evilness-0 width, and registers itself in `_variable` when
// created so that the spawners can find it.
class DialogueEvilMeter : public Component {
public:
    static void Describe(TypeBuilder<DialogueEvilMeter>& type);
    static constexpr float kFillSeconds = 0.3f;

    // Serialized fields, in this order.
    DialogueEvilMeterVariable* _variable = nullptr;
    FloatVariable* _evilness = nullptr;
    Handle<RectTransform> _fillBar;
    glm::vec2 _fillRange{0.0f, 1.0f};  // UI units at evilness 0 (x) and 1 (y)
    Handle<RectTransform> _dooberTarget;

    RectTransform* DooberTarget() const { return _dooberTarget.Get(); }

    // Animates the bar to the current evilness. A tween started while another runs plays beside it;
    // the later one decides the end width.
    void UpdateFillBar();

protected:
    void Awake() override;
};

// The evil meter being shown, or none (a destroyed one reads none).
class DialogueEvilMeterVariable : public Variable<Handle<DialogueEvilMeter>> {
public:
    static void Describe(TypeBuilder<DialogueEvilMeterVariable>& type);
};
