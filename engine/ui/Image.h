#pragma once

#include "engine/core/Fwd.h"
#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"

class Sprite;

// How an image fills its rectangle: the whole sprite stretched (Simple), stretched with unstretched
// borders (Sliced), repeated (Tiled), or partly drawn by its fill amount (Filled).
enum class ImageType : unsigned char { Simple, Sliced, Tiled, Filled };
PACTUM_ENUM_NAMES(ImageType, "ImageType", Simple, Sliced, Tiled, Filled);
// The direction a Filled image fills in: along x, along y, or around its centre or a corner.
enum class FillMethod : unsigned char { Horizontal, Vertical, Radial90, Radial180, Radial360 };
PACTUM_ENUM_NAMES(FillMethod, "FillMethod", Horizontal, Vertical, Radial90, Radial180, Radial360);

// A UI graphic that shows a sprite (a data asset that outlives the scene; null draws a plain
// rectangle in the image's colour). The fill amount, 0 empty to 1 full, is always kept within
// 0..1; it is drawn when the type is Filled.
class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& type);
    Image() = default;
    Image(const Image&) = default;

    const Sprite* sprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) { _sprite = sprite; }
    ImageType type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // Where the fill starts: for Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial
    // fills count corners or sides from the bottom, counter-clockwise.
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    float fillAmount() const;
    void SetFillAmount(float amount);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

private:
    const Sprite* _sprite = nullptr;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};
