#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/core/Handle.h"

class Image;

namespace Common::UI {

// A bar drawn by a partly filled image: empty when it starts, then animated or set by SetFill and
// SetFillImmediate (scene events call them).
class FillBar : public Component {
public:
    static void Describe(TypeBuilder<FillBar>& type);

    // Serialized field.
    Handle<Image> _fillImage;

    // Animates the fill to `fillAmount` (clamped to 0..1) in 0.3 s from where it is now. A call during
    // a running animation starts another one beside it rather than stopping it.
    void SetFill(float fillAmount);
    void SetFillImmediate(float fillAmount);

protected:
    void Start() override;
};

}  // namespace Common::UI
