/*
 * Registers the picture's fields for reflection and gives its fill amount as a usable fraction.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Image::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("sprite", sprite);
    r.field("overrideSprite", overrideSprite);
    r.field("type", type);
    r.field("fillMethod", fillMethod);
    r.field("fillOrigin", fillOrigin);
    r.field("fillAmount", fillAmount);
    r.field("fillClockwise", fillClockwise);
    r.field("preserveAspect", preserveAspect);
    r.field("rotation", rotation);
}

float Image::fill() const
{
    // std::clamp lets NaN through because its comparisons with NaN are false, so NaN becomes an
    // empty fill here.
    if (std::isnan(fillAmount)) return 0.0f;
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

} // namespace eng
