#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/ScreenReader.h"

class Engine;
class Sprite;
struct Color;

// Checks what the screen shows now against the rules a phone's screen holds a layout to, reading
// only what is drawn (the UI of every activated scene, through the same rectangles ScreenReader
// gives), never game state:
//
//   inside safe area   every tappable element lies wholly inside the screen's safe area
//   touch size         a tappable element's smaller side is at least minTouchCss CSS pixels
//                      (device pixels divided by the screen's pixel ratio)
//   no overlap         no two tappable elements share any area
//   text fits          a text's lines, wrapped at its rectangle's width, fit its rectangle
//   text in element    a text's rectangle lies inside the element (the nearest image above it)
//                      that carries it: a bubble, a button, a banner
//   nothing over text  no image of the same canvas is drawn over any part of a text (a picture in
//                      a chat bubble needs its own space beside the words)
//   contrast           a text's colour against what is drawn under its centre is at least
//                      minContrast : 1 (relative luminance ratio of the colours as authored, sRGB)
//
// What counts: tappable elements are interactable Selectables that a tap at their centre reaches
// (the top ray-cast hit there is the element or a part of it), so a button under an open panel is
// not checked. Texts are the non-empty, enabled ones on screen-space canvases whose centre no
// higher canvas covers with an image. World-space canvases (rings over characters) are part of the
// world and are not checked. A text over nothing opaque (over the 3D world) has no colour to
// compare against and gets no contrast row; raw images (render textures such as the contract's
// ink) are neither backgrounds nor counted as drawn over text.
//
// Check returns one row per element and rule it checked, passing or not, so a report shows what
// was looked at; Failures filters them. The audit is a value with no state of its own between
// calls, usable from any test that has driven the game to a screen.
class LayoutAudit {
public:
    struct Rules {
        float minTouchCss = 44.0f;
        float minContrast = 4.5f;
        // The colour a picture sprite shows under a text (the engine does not decode pictures);
        // an image's colour tints it. Unset: flat sprites give their colour, pictures white.
        std::function<Color(const Sprite&)> spriteColor;
    };
    struct Row {
        std::string screen;  // the name the caller gave what is shown
        std::string
            element;  // the element's path from its root object: "Level Interface/Coin Hud/Shop Button"
        std::string rule;
        std::string figure;  // the numbers the rule was checked with
        bool ok = true;
    };

    explicit LayoutAudit(const ScreenReader& screen) : LayoutAudit(screen, Rules{}) {}
    LayoutAudit(const ScreenReader& screen, Rules rules) : _screen(screen), _rules(rules) {}

    std::vector<Row> Check(std::string_view screenName) const;

    static std::vector<Row> Failures(const std::vector<Row>& rows);
    // "screen | element | rule | figure", one row a line, failing rows marked "FAIL".
    static std::string Format(const std::vector<Row>& rows);
    // Contrast ratio of two opaque sRGB colours, 1 to 21.
    static float ContrastRatio(float r1, float g1, float b1, float r2, float g2, float b2);

private:
    const ScreenReader& _screen;
    Rules _rules;
};
