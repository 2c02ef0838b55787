#pragma once
// A picture: a sprite tinted by the colour, optionally nine-sliced or filled
// by a fraction (health bars, radial timers). Scripts swap pictures through the
// override sprite, which wins over the authored one while set.
#include "engine/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
TM_ENUM_NAMES(ImageType, "simple", "sliced", "filled")

enum class FillMethod { Horizontal, Vertical, Radial360 };
TM_ENUM_NAMES(FillMethod, "horizontal", "vertical", "radial360")

class Image : public Graphic {
    TM_COMPONENT(Image, eng::Graphic)
public:
    AssetPath sprite;          // empty: a plain rectangle of the colour
    AssetPath overrideSprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.0f;   // read clamped to 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;
    // A simple picture turned about its centre, degrees anticlockwise (an
    // arrow pointing a changing way); layout and touches keep the rectangle.
    float rotation = 0.0f;

    void reflect(Reflector& r) override;

    const AssetPath& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
    float fill() const;
};

} // namespace eng
