/*
 * Polls one button's interactable state and switches two objects to match, one of them inverted.
 */
#include "game/menus/LockMarker.h"

#include "engine/core/GameObject.h"

void LockMarker::refresh()
{
    if (!button) return;
    const bool open = button->interactable();
    // Runs on each lateUpdate, so setActive is called only on a difference.
    if (locked && locked->activeSelf() == open) locked->setActive(!open);
    if (unlocked && unlocked->activeSelf() != open) unlocked->setActive(open);
}

void LockMarker::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("button", button);
    r.field("locked", locked);
    r.field("unlocked", unlocked);
}
