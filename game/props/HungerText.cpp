/*
 * Carries no per-frame logic: its one working method hands the display values to the reflector
 * after the base class's own fields.
 */
#include "game/props/HungerText.h"

#include "engine/core/Reflector.h"
#include "engine/ui/Text.h"

// Defined here, where Text is a complete type; the header only forward-declares it.
HungerText::HungerText() = default;
HungerText::~HungerText() = default;

void HungerText::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("hungerGui", hungerGui);
    r.field("oldHungerGui", oldHungerGui);
    r.field("textColor", textColor);
    r.field("horizontalOffset", horizontalOffset);
    r.field("verticalOffset", verticalOffset);
    r.field("fontScale", fontScale);
    r.field("guiTextComponent", guiTextComponent);
    r.field("oldWidth", oldWidth);
}
