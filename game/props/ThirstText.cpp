/*
 * Passes the readout's display values to the reflector, after the base class has added its own; no
 * value is computed or drawn in these functions.
 */
#include "game/props/ThirstText.h"

#include "engine/core/Reflector.h"
#include "engine/ui/Text.h"

ThirstText::ThirstText() = default;
ThirstText::~ThirstText() = default;

void ThirstText::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("thirstGui", thirstGui);
    r.field("oldThirstGui", oldThirstGui);
    r.field("textColor", textColor);
    r.field("horizontalOffset", horizontalOffset);
    r.field("verticalOffset", verticalOffset);
    r.field("fontScale", fontScale);
    r.field("guiTextComponent", guiTextComponent);
    r.field("oldWidth", oldWidth);
}
