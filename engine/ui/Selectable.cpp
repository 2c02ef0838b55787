/*
 * Keeps the interactable and pressed flags and shows them as a tint on a graphic. The pointer,
 * enable and interactable handlers change the flags and then call applyTint, which picks the
 * colour from both.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace eng {

void Selectable::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("interactable", interactable_);
    r.field("targetGraphic", targetGraphic);
    r.field("normalColor", normalColor);
    r.field("pressedColor", pressedColor);
    r.field("disabledColor", disabledColor);
    r.field("navigable", navigable);
    r.field("firstFocus", firstFocus);
}

void Selectable::setInteractable(bool on)
{
    if (interactable_ == on) return;
    interactable_ = on;
    // Dropping the press here keeps the widget from coming back pressed when it is made
    // interactable again.
    if (!on) pressed_ = false;
    applyTint();
}

void Selectable::applyTint()
{
    Graphic* g = targetGraphic ? targetGraphic.get() : gameObject().getComponent<Graphic>();
    if (!g) return;
    // Disabled wins over pressed, and an object with no graphic is simply left untinted.
    g->setTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::pointerDown(const UIEvent&)
{
    if (!usable()) return;
    pressed_ = true;
    applyTint();
}

void Selectable::pointerUp(const UIEvent&)
{
    pressed_ = false;
    applyTint();
}

void Selectable::pointerEnter(const UIEvent&)
{
    if (!usable()) return;
    pressed_ = true;
    applyTint();
}

void Selectable::pointerExit(const UIEvent&)
{
    pressed_ = false;
    applyTint();
}

void Selectable::onEnable() { applyTint(); }

void Selectable::onDisable()
{
    pressed_ = false;
    applyTint();
}

} // namespace eng
