/*
 * Switches the target's own active flag straight away and keeps no state; a null target is
 * ignored.
 */
#include "game/menus/MenuSwitch.h"

#include "engine/core/GameObject.h"

void MenuSwitch::Show(eng::GameObject* target)
{
    if (target) target->setActive(true);
}

void MenuSwitch::Hide(eng::GameObject* target)
{
    if (target) target->setActive(false);
}

void MenuSwitch::Toggle(eng::GameObject* target)
{
    // Reads the object's own flag, not its parents', so a toggle always reverses that flag.
    if (target) target->setActive(!target->activeSelf());
}

void MenuSwitch::registerMethods(eng::MethodTable<MenuSwitch>& m)
{
    m.add("Show", &MenuSwitch::Show).add("Hide", &MenuSwitch::Hide).add("Toggle", &MenuSwitch::Toggle);
}
