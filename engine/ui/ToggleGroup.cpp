/*
 * Finds its members by scanning the engine's toggles on every query, so changing a toggle's group
 * or active state is enough to join or leave.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/Engine.h"
#include "engine/ui/Toggle.h"

namespace eng {

void ToggleGroup::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("allowSwitchOff", allowSwitchOff);
}

std::vector<Toggle*> ToggleGroup::toggles() const
{
    std::vector<Toggle*> out;
    for (Toggle* t : engine().findObjectsOfType<Toggle>())
        if (t->group.get() == this && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const
{
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::turnedOn(Toggle& t)
{
    // The others notify their listeners here, before set() calls those of `t`.
    for (Toggle* other : toggles())
        if (other != &t && other->isOn()) other->setIsOn(false);
}

} // namespace eng
