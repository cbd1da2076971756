#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/EnumNames.h"

// Scales the canvas on its object to the screen:
// - ConstantPixelSize: the canvas scale is scaleFactor (a canvas unit is that many pixels);
// - ScaleWithScreenSize: the canvas is laid out at referenceResolution and scaled to the screen,
//   matching its width (matchWidthOrHeight 0), its height (1) or a blend in between. The blend is
//   taken on a logarithmic scale, so that a match of 0.5 is neutral between a screen that is twice
//   as wide and one that is twice as tall.
enum class ScaleMode : unsigned char { ConstantPixelSize, ScaleWithScreenSize };
PACTUM_ENUM_NAMES(ScaleMode, "ScaleMode", ConstantPixelSize, ScaleWithScreenSize);

class CanvasScaler : public Component {
public:
    static void Describe(TypeBuilder<CanvasScaler>& type);
    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { _uiScaleMode = mode; }
    glm::vec2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution) { _referenceResolution = resolution; }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }

    // The canvas scale for a screen of that size in pixels.
    float ComputeScaleFactor(glm::vec2 screenSize) const;

private:
    ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
    glm::vec2 _referenceResolution{800.0f, 600.0f};
    float _matchWidthOrHeight = 0.0f;
    float _scaleFactor = 1.0f;
};
