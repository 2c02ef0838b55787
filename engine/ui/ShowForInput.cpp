/*
 * Decides whether an object shows for an input device by asking the ShowForInput components on it
 * and its ancestors; one refusal hides it.
 */
#include "engine/ui/ShowForInput.h"

#include "engine/core/GameObject.h"

namespace eng {

void ShowForInput::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("touch", touch);
    r.field("keyboardMouse", keyboardMouse);
    r.field("pad", pad);
}

bool ShowForInput::shownFor(InputDevice device) const
{
    // A disabled component sets no restriction, so its flags are ignored and the object shows for
    // each device.
    if (!enabled()) return true;
    switch (device) {
    case InputDevice::Touch: return touch;
    case InputDevice::KeyboardMouse: return keyboardMouse;
    case InputDevice::Pad: return pad;
    }
    return true;
}

bool ShowForInput::shownInHierarchy(const GameObject& object, InputDevice device)
{
    for (const GameObject* o = &object; o; o = o->parentObject())
        for (const ShowForInput* f : o->getComponents<ShowForInput>())
            if (!f->shownFor(device)) return false;
    return true;
}

} // namespace eng
