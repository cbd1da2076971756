/*
 * Works out the factor that Canvas::UpdatePlacement applies to its canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeBuilder.h"

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const {
    if (_uiScaleMode == ScaleMode::ConstantPixelSize) {
        return _scaleFactor;
    }
    // Ratios and logarithms need positive sizes, so a zero or negative one gives the neutral
    // factor.
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float widthScale = std::log2(screenSize.x / _referenceResolution.x);
    const float heightScale = std::log2(screenSize.y / _referenceResolution.y);
    // Blending logarithms multiplies rather than adds: reference 800x600 on a 1600x600 screen
    // gives 1 and 0, so a match of 0.5 returns about 1.41.
    return std::exp2(widthScale + (heightScale - widthScale) * _matchWidthOrHeight);
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
    type.PACTUM_FIELD(_uiScaleMode)
        .PACTUM_FIELD(_referenceResolution)
        .PACTUM_FIELD(_matchWidthOrHeight)
        .PACTUM_FIELD(_scaleFactor);
}
