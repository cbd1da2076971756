#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Fwd.h"
#include "engine/data/EnumNames.h"

// How the children of a vertical layout sit across its width.
enum class HorizontalAlignment : unsigned char { Left, Center, Right };
PACTUM_ENUM_NAMES(HorizontalAlignment, "HorizontalAlignment", Left, Center, Right);

// Stacks the active child rectangles of its object from the top down, in sibling order, each at
// its own height, with `spacing` between them and the padding (left, right, top, bottom) inside
// the edges. Across, a child is placed by the alignment, or stretched to the width inside the
// padding when childControlWidth is on. With fitHeightToChildren on, the layout's own height
// becomes the children's total plus padding (what a list inside a scroll view needs).
//
// Children are re-anchored to the layout's top edge. The layout is applied late in a frame in which
// anything that can change a layout changed (ChangeStamp: so children added during the frame are
// placed before it is drawn, and a frame that changes nothing lays nothing out) and by LayoutNow(). Heights
// are the children's own, or, with childControlHeight on, their preferred heights at their widths
// (a text child then grows with its text: see LayoutUtility). Children with a ContentSizeFitter are
// fitted first.
class VerticalLayoutGroup : public Component {
public:
    static void Describe(TypeBuilder<VerticalLayoutGroup>& type);
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;

    // left, right, top, bottom, in the layout's units
    glm::vec4 padding() const { return _padding; }
    void SetPadding(glm::vec4 padding) {
        _padding = padding;
        ChangeStamp::Note();
    }
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing) {
        _spacing = spacing;
        ChangeStamp::Note();
    }
    HorizontalAlignment childAlignment() const { return _childAlignment; }
    void SetChildAlignment(HorizontalAlignment alignment) {
        _childAlignment = alignment;
        ChangeStamp::Note();
    }
    bool childControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool control) {
        _childControlWidth = control;
        ChangeStamp::Note();
    }
    bool childControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool control) {
        _childControlHeight = control;
        ChangeStamp::Note();
    }
    bool fitHeightToChildren() const { return _fitHeightToChildren; }
    void SetFitHeightToChildren(bool fit) {
        _fitHeightToChildren = fit;
        ChangeStamp::Note();
    }

    void LayoutNow();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    glm::vec4 _padding{0.0f};
    float _spacing = 0.0f;
    HorizontalAlignment _childAlignment = HorizontalAlignment::Left;
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    bool _fitHeightToChildren = false;
    std::uint64_t _laidOutAt = 0;  // the stamp after the last layout
};
