#pragma once

#include <cstdint>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/EnumNames.h"

// Whether a fitter sets a size along an axis.
enum class FitMode : unsigned char { Unconstrained, PreferredSize };
PACTUM_ENUM_NAMES(FitMode, "FitMode", Unconstrained, PreferredSize);

// Sizes its object's rectangle to the preferred size of what it holds (a Text, or a vertical
// layout of texts: see LayoutUtility), so a chat bubble or an option button grows with its text.
// The width is the preferred width, at most maxWidth when that is above 0 (the text then wraps
// and the height grows); the height is the preferred height at the width the rectangle ends with.
//
// Applied late in a frame in which anything that can change a size changed (ChangeStamp), when
// enabled, and by FitNow(); a vertical layout fits its
// children's fitters before it stacks them, so sizes settle within one frame.
class ContentSizeFitter : public Component {
public:
    static void Describe(TypeBuilder<ContentSizeFitter>& type);
    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;

    FitMode horizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode) {
        _horizontalFit = mode;
        ChangeStamp::Note();
    }
    FitMode verticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode) {
        _verticalFit = mode;
        ChangeStamp::Note();
    }
    // In the rectangle's units; 0: no limit.
    float maxWidth() const { return _maxWidth; }
    void SetMaxWidth(float width) {
        _maxWidth = width;
        ChangeStamp::Note();
    }

    void FitNow();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::PreferredSize;
    float _maxWidth = 0.0f;
    std::uint64_t _fittedAt = 0;  // the stamp after the last fit
};
