/*
 * Sends pointer clicks and calls from code through click(), so a button that is not usable invokes
 * no bindings.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UIBinding.h"

namespace eng {

void Button::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("onClick", onClick);
    r.field("backKey", backKey);
}

void Button::pointerClick(const UIEvent&) { click(); }

void Button::click()
{
    if (!usable()) return;
    UIBinding::invoke(onClick, *this, "onClick");
}

} // namespace eng
