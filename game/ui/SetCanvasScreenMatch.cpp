/*
 * Picks, from the screen's shape at creation, which dimension the canvas scaler follows.
 */
#include "game/ui/SetCanvasScreenMatch.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace {

constexpr float kNineBySixteen = 0.5625f;

}  // namespace

void SetCanvasScreenMatch::Describe(TypeBuilder<SetCanvasScreenMatch>& type) {
    type.PACTUM_FIELD(_canvas);
}

void SetCanvasScreenMatch::Awake() {
    CanvasScaler* scaler = _canvas.Get();
    // A zero height would make the division below meaningless.
    if (scaler == nullptr || Screen::height() == 0) {
        return;
    }
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    // 1080x2400 gives 0.45 and matches the width; 1536x2048 gives 0.75 and matches the height, as
    // does exactly 9:16.
    scaler->SetMatchWidthOrHeight(aspect < kNineBySixteen ? 0.0f : 1.0f);
}
