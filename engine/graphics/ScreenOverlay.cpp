/*
 * Hands the overlay's settings to the reflector under fixed names, after those of the base class;
 * the list does not depend on kind, so crosshair and scope fields are both included.
 */
#include "engine/graphics/ScreenOverlay.h"

namespace eng {

void ScreenOverlay::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("kind", kind);
    r.field("color", color);
    r.field("reticleColor", reticleColor);
    r.field("size", size);
    r.field("gap", gap);
    r.field("thickness", thickness);
    r.field("lensRadius", lensRadius);
    r.field("surroundColor", surroundColor);
    r.field("lensTint", lensTint);
    r.field("milDots", milDots);
    r.field("rangeMarks", rangeMarks);
    r.field("dotSpacing", dotSpacing);
    r.field("holdMarks", holdMarks);
    r.field("holdLabels", holdLabels);
}

} // namespace eng
