/*
 * Adds the label's text, font and layout fields to the base class's reflected ones; no measuring
 * or drawing happens here.
 */
#include "engine/ui/Text.h"

namespace eng {

void Text::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("text", text);
    r.field("font", font);
    r.field("fontSize", fontSize);
    r.field("lineSpacing", lineSpacing);
    r.field("alignment", alignment);
    r.field("bestFit", bestFit);
    r.field("minSize", minSize);
    r.field("maxSize", maxSize);
    r.field("horizontalOverflow", horizontalOverflow);
    r.field("verticalOverflow", verticalOverflow);
}

} // namespace eng
