#pragma once
// Shows an object's part of the UI only for some kinds of input: on-screen
// touch controls for touch, key names for keyboard and mouse, button glyphs
// for the pad. Hidden, the object and everything under it is neither drawn
// nor touched, yet stays active: the scripts that show and hide it as a
// whole keep doing so, and it comes back the moment the player picks up the
// device it is for (Input::activeDevice).
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/input/InputTypes.h"

namespace eng {

class ShowForInput : public Behaviour {
    TM_COMPONENT(ShowForInput, eng::Behaviour)
public:
    bool touch = true;
    bool keyboardMouse = true;
    bool pad = true;

    void reflect(Reflector& r) override;
    bool shownFor(InputDevice device) const;
    // False if this object or one above it is hidden for that device.
    static bool shownInHierarchy(const GameObject& object, InputDevice device);
};

} // namespace eng
