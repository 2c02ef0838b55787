#pragma once
// Turns every input the player can give into one set of plain button and axis
// fields (KitInput's, which the kit and the weapons read). The on-screen
// controls call the handlers; the on-screen joystick and look pad (the
// VirtualInput axes) and the platform's named axes and buttons are sampled
// every frame. Desktop keys, mouse and pad reach the same fields
// through the same handlers (named buttons "Fire", "Zoom", "Reload", ...), so
// both kinds of control behave alike. The mouse turns the view and fires only
// while the pointer is captured (Input); its motion is kept apart in
// mouseLookX/Y for its own sensitivity, and the wheel steps the scope's
// magnification instead of switching weapons.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputMap.h"
#include "engine/math/MathTypes.h"
#include "game/kit/KitInput.h"

#include <array>

class FPSPlayer;
class ScopeSway;
namespace eng {
class Input;
}

class InputControl : public KitInput {
    TM_COMPONENT(InputControl, KitInput)
public:
    InputControl();
    ~InputControl() override;

    // The on-screen movement buttons and the stick dead zone; the results
    // land in KitInput's moveX and moveY.
    bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
    float moveXButton = 0.0f, moveYButton = 0.0f;
    float deadzone = 0.25f;
    eng::Vec2 moveInput{0, 0};
    eng::Vec2 lookInput{0, 0};

    // Desktop preferences, applied by the settings at once.
    bool invertLook = false;  // mouse and look stick: pushing forward looks down
    bool zoomToggle = false;  // a press of the desktop zoom control zooms in or out

    // On-screen control handlers; the argument is the control's new state.
    void fireButtonClicked(bool fire);
    void reloadButtonClicked(bool reload);
    void zoomButtonClicked(bool zoom);
    void jumpButtonClicked(bool jump);
    void crouchButtonClicked(bool crouch);
    void proneButtonClicked(bool prone);
    void sprintButtonClicked();
    void grenadeButtonClicked(bool grenade);
    void grenadebuttonUp();
    void dropWeaponButtonClicked(bool drop);
    void pickUpWeaponButtonClicked(bool use);
    // The scope's hold-breath control (the sprint key and the pad's left stick click while scoped).
    void breathButtonClicked(bool hold);

    // Squared response of the look stick, scaled to 60 frames per second.
    float AccelerateInput(float input) const;

    // The radial dead zone applied to both sticks.
    static eng::Vec2 applyDeadzone(eng::Vec2 stick, float deadzone);

    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<InputControl>& m);

    static constexpr int kPlatformNames = 38;

private:
    void resolvePlatformNames(const eng::Input& input);
    void sampleDesktopControls();
    void sampleDpad(float axis, bool& negHold, bool& posHold, bool& negPress, bool& posPress,
                    bool& negLatch, bool& posLatch);

    // Whether the sprint control holds the breath now (realistic, through the scope).
    bool breathControl() const;

    eng::Ref<FPSPlayer> FPSPlayerComponent;
    eng::Ref<ScopeSway> sway_;
    int sprintVal = 1;
    int grenadeVal = 1;
    bool xbdpLstate = false, xbdpRstate = false, xbdpUstate = false, xbdpDstate = false;
    std::array<eng::InputAxisId, kPlatformNames> platformIds_{};
    unsigned platformIdsFor_ = ~0u;  // the input map's serial the ids belong to
    unsigned lateReleases_ = 0;      // controls pressed and let go in one frame: released the next
};
