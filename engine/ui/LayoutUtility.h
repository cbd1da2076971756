#pragma once

class RectTransform;

// The preferred sizes that layouts and fitters ask of a rectangle, in its own units:
// - with a Text on the object: the text's measure (width unwrapped, height wrapped at `width`);
// - with a VerticalLayoutGroup: its padding plus its active children (widest child; heights
//   stacked with spacing, each child wrapped at the width the layout gives it: the width inside
//   the padding when the layout controls widths, else the child's own);
// - otherwise the rectangle's current size.
class LayoutUtility {
public:
    static float GetPreferredWidth(const RectTransform& rect);
    static float GetPreferredHeight(const RectTransform& rect, float width);
};
