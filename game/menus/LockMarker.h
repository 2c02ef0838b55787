#pragma once
// Shows a lock over a menu button while the game keeps it not interactable
// (the level buttons the campaign has not reached yet), and the parts that
// only make sense on an open button while it is interactable. The game only
// switches the button's interactable state; this mirrors it on screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/ui/Selectable.h"

class LockMarker : public eng::Behaviour {
    TM_COMPONENT(LockMarker, eng::Behaviour)
public:
    eng::Ref<eng::Selectable> button;
    eng::Ref<eng::GameObject> locked;    // shown while the button is not interactable
    eng::Ref<eng::GameObject> unlocked;  // shown while it is

    void start() override { refresh(); }
    void lateUpdate() override { refresh(); }
    void reflect(eng::Reflector& r) override;

private:
    void refresh();
};
