#include "engine/ui/HoldButton.h"

#include "engine/ui/UIBinding.h"

namespace eng {

void HoldButton::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("onPress", onPress);
    r.field("onRelease", onRelease);
}

void HoldButton::pointerDown(const UIEvent& e)
{
    if (!usable() || isHeld()) return;
    Selectable::pointerDown(e);
    holder_ = e.pointerId;
    MethodArg held(true);
    UIBinding::invoke(onPress, *this, "onPress", &held);
}

void HoldButton::letGo(const UIEvent& e)
{
    if (holder_ != e.pointerId) return;
    holder_ = kNobody;
    Selectable::pointerUp(e);
    MethodArg held(false);
    UIBinding::invoke(onRelease, *this, "onRelease", &held);
}

void HoldButton::pointerUp(const UIEvent& e) { letGo(e); }
void HoldButton::pointerExit(const UIEvent& e) { letGo(e); }

void HoldButton::onDisable()
{
    // Hidden while held: the release will not reach it, and it must not fire
    // into a scene that may be going away, so it only forgets the hold.
    holder_ = kNobody;
    Selectable::onDisable();
}

} // namespace eng
