#pragma once
// The player's controls as the kit and the weapons read them: one set of
// plain button and axis fields on the player object. game/controls/
// InputControl derives from it and fills the fields every frame from the
// on-screen controls, the keys, mouse and pad; the kit and the weapons find it
// as the player's KitInput and only read it (the kit clears a use press it
// has acted on). InputControl reflects the authored fields under these names;
// derived classes must not declare members of the same names.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

class KitInput : public eng::Behaviour {
    TM_COMPONENT(KitInput, eng::Behaviour)
public:
    // Set by the on-screen controls.
    bool fireHold = false;
    bool reloadPress = false;
    bool zoomHold = false;
    bool jumpPress = false;
    bool crouchHold = false;
    bool proneHold = false;
    bool sprintHold = false;
    bool grenadeHold = false;
    bool dropPress = false;
    bool useHold = false;
    // Holding the breath through the scope (the sprint control while scoped, or the scope's own button).
    bool breathHold = false;

    // Movement and look, combined from every source.
    float moveX = 0.0f, moveY = 0.0f;
    float lookX = 0.0f, lookY = 0.0f;
    // The captured mouse's share of lookX and lookY: the look scales it by the
    // mouse's own sensitivity instead of the touch look's.
    float mouseLookX = 0.0f, mouseLookY = 0.0f;
    float mouseWheel = 0.0f;
    // +1 a step more magnification, -1 a step less, this frame (the wheel while scoped).
    int scopeStep = 0;

    // Platform buttons, sampled every frame.
    bool leanLeftHold = false, leanRightHold = false;
    bool toggleCameraHold = false, toggleCameraDown = false;
    bool meleePress = false;
    bool flashlightPress = false;
    bool holsterPress = false;
    bool bulletTimePress = false;
    bool deadzonePress = false;
    bool pausePress = false;
    bool selectNextPress = false, selectPrevPress = false, selectGrenPress = false;
    bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false;
    bool selectWeap4Press = false, selectWeap5Press = false, selectWeap6Press = false;
    bool selectWeap7Press = false, selectWeap8Press = false, selectWeap9Press = false;

    // Game-pad direction pad.
    bool xboxDpadLeftHold = false, xboxDpadRightHold = false, xboxDpadUpHold = false, xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false, xboxDpadRightPress = false, xboxDpadUpPress = false, xboxDpadDownPress = false;

    // Nothing sets these; readers see false.
    bool firePress = false, fireModePress = false, jumpHold = false, zoomPress = false;
    bool moveHold = false, movePress = false, throwHold = false;

    // moveX, moveY, lookX, lookY and mouseWheel as this frame combined them, for scripts.
    void reflectState(eng::Reflector& r) override
    {
        Base::reflectState(r);
        r.field("moveX", moveX);
        r.field("moveY", moveY);
        r.field("lookX", lookX);
        r.field("lookY", lookY);
        r.field("mouseWheel", mouseWheel);
    }

protected:
    KitInput() = default;  // only as the base of the real controls
};
