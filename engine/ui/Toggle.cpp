/*
 * Holds an on/off state and carries each change to the graphic, the group and the bound methods,
 * in that order. Clicks and submits go through setIsOn to set().
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UIBinding.h"

#include <algorithm>

namespace eng {

void Toggle::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("isOn", isOn_);
    r.field("graphic", graphic);
    r.field("group", group);
    r.field("onValueChanged", onValueChanged);
}

void Toggle::awake() { showGraphic(); }

void Toggle::onEnable()
{
    Selectable::onEnable();
    // set() skips the group while the toggle is inactive, so one that is already on claims its
    // group here.
    if (ToggleGroup* g = group.get(); g && isOn_) g->turnedOn(*this);
}

void Toggle::showGraphic()
{
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::set(bool on, bool notify)
{
    if (on == isOn_) return;
    ToggleGroup* g = group.get();
    // The last toggle of a group that must keep one on stays on.
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        // all_of is also true for an empty list, so the toggle stays on when the group reports no
        // active toggle at all.
        auto others = g->activeToggles();
        if (std::all_of(others.begin(), others.end(), [&](Toggle* t) { return t == this; })) return;
    }
    isOn_ = on;
    showGraphic();
    if (on && g && isActiveAndEnabled()) g->turnedOn(*this);
    if (notify) {
        MethodArg arg(isOn_);
        UIBinding::invoke(onValueChanged, *this, "onValueChanged", &arg);
    }
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::pointerClick(const UIEvent&) { submit(); }

void Toggle::submit()
{
    if (usable()) setIsOn(!isOn_);
}

} // namespace eng
