#include "game/controls/InputControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "game/kit/FPSPlayer.h"

#include <cmath>

namespace {

// Named platform buttons that stand in for the on-screen controls on a desktop.
// The input map binds them (mouse buttons, keys, pad); absent names are skipped.
constexpr const char* kFireButton = "Fire";
constexpr const char* kZoomButton = "Zoom";
constexpr const char* kReloadButton = "Reload";
constexpr const char* kJumpButton = "Jump";
constexpr const char* kCrouchButton = "Crouch";
constexpr const char* kProneButton = "Prone";
constexpr const char* kSprintButton = "Sprint";
constexpr const char* kGrenadeButton = "Grenade";
constexpr const char* kDropButton = "Drop Weapon";
constexpr const char* kUseButton = "Use";

} // namespace

InputControl::InputControl() = default;
InputControl::~InputControl() = default;

float InputControl::AccelerateInput(float input) const
{
    return input * 0.25f * (std::fabs(input) * 4.0f) * engine().time().smoothDeltaTime() * 60.0f;
}

eng::Vec2 InputControl::applyDeadzone(eng::Vec2 stick, float zone)
{
    const float m = glm::length(stick);
    if (m < zone) return {0, 0};
    const eng::Vec2 dir = m > 0.00001f ? stick / m : eng::Vec2(0, 0);
    // A dead zone of 1 leaves nothing to scale into: full deflection is still full.
    const float span = 1.0f - zone;
    return span > 0.0f ? dir * ((m - zone) / span) : dir;
}

void InputControl::fireButtonClicked(bool fire) { fireHold = fire; }
void InputControl::reloadButtonClicked(bool reload) { reloadPress = reload; }
void InputControl::zoomButtonClicked(bool zoom) { zoomHold = zoom; }
void InputControl::jumpButtonClicked(bool jump) { jumpPress = jump; }

void InputControl::crouchButtonClicked(bool crouch)
{
    crouchHold = crouch;
    // Crouching keeps the zoom as the player has it, whatever the zoom button sent last.
    if (auto* player = engine().findObjectOfType<FPSPlayer>()) zoomHold = player->zoomed;
}

void InputControl::proneButtonClicked(bool prone) { proneHold = prone; }

void InputControl::sprintButtonClicked()
{
    if (sprintVal == 1) {
        sprintHold = true;
        sprintVal = 2;
    } else if (sprintVal == 2) {
        sprintHold = false;
        sprintVal = 1;
    }
}

void InputControl::grenadeButtonClicked(bool grenade)
{
    // Four grenade events per mission; the counter resets with the next scene.
    if (grenadeVal <= 4) {
        grenadeHold = grenade;
        grenadeVal += 1;
    }
}

void InputControl::grenadebuttonUp() {}
void InputControl::dropWeaponButtonClicked(bool drop) { dropPress = drop; }
void InputControl::pickUpWeaponButtonClicked(bool use) { useHold = use; }

void InputControl::start()
{
    FPSPlayerComponent = gameObject().getComponent<FPSPlayer>();
    sprintVal = 1;
    grenadeVal = 1;
}

void InputControl::sampleDpad(float axis, bool& negHold, bool& posHold, bool& negPress, bool& posPress,
                              bool& negLatch, bool& posLatch)
{
    if (axis > 0.0f) {
        posHold = true;
        negHold = false;
        negLatch = false;
        negPress = false;
        posPress = !posLatch;
        posLatch = true;
    } else if (axis < 0.0f) {
        negHold = true;
        posHold = false;
        posLatch = false;
        posPress = false;
        negPress = !negLatch;
        negLatch = true;
    } else {
        negHold = posHold = negPress = posPress = negLatch = posLatch = false;
    }
}

void InputControl::sampleDesktopControls()
{
    const eng::Input* input = engine().system<eng::Input>();
    if (!input) return;
    auto edge = [&](const char* name, auto&& onChange) {
        if (!input->hasAxis(name)) return;
        if (input->getButtonDown(name)) onChange(true);
        if (input->getButtonUp(name)) onChange(false);
    };
    edge(kFireButton, [&](bool on) { fireButtonClicked(on); });
    edge(kZoomButton, [&](bool on) { zoomButtonClicked(on); });
    edge(kReloadButton, [&](bool on) { reloadButtonClicked(on); });
    edge(kJumpButton, [&](bool on) { jumpButtonClicked(on); });
    edge(kCrouchButton, [&](bool on) { crouchButtonClicked(on); });
    edge(kProneButton, [&](bool on) { proneButtonClicked(on); });
    edge(kGrenadeButton, [&](bool on) { grenadeButtonClicked(on); });
    edge(kDropButton, [&](bool on) { dropWeaponButtonClicked(on); });
    edge(kUseButton, [&](bool on) { pickUpWeaponButtonClicked(on); });
    // The sprint control is a toggle on screen; a key press toggles the same way.
    edge(kSprintButton, [&](bool on) { if (on) sprintButtonClicked(); });
}

void InputControl::update()
{
    if (!FPSPlayerComponent || FPSPlayerComponent->restarting) {
        fireHold = false;
        return;
    }
    sampleDesktopControls();

    moveXButton = (leftHold && !rightHold) ? -1.0f : (rightHold && !leftHold) ? 1.0f : 0.0f;
    moveYButton = (forwardHold && !backHold) ? 1.0f : (backHold && !forwardHold) ? -1.0f : 0.0f;

    const eng::Input* input = engine().system<eng::Input>();
    const eng::VirtualInput* pad = engine().system<eng::VirtualInput>();
    auto virtualAxis = [&](const char* name) { return pad ? pad->getAxis(name) : 0.0f; };
    auto platformAxis = [&](const char* name) {
        return input && input->hasAxis(name) ? input->getAxis(name) : 0.0f;
    };
    auto platformHeld = [&](const char* name) { return input && input->hasAxis(name) && input->getButton(name); };
    auto platformDown = [&](const char* name) {
        return input && input->hasAxis(name) && input->getButtonDown(name);
    };

    moveInput = applyDeadzone({virtualAxis("Joystick Move X"), virtualAxis("Joystick Move Y")}, deadzone);
    lookInput = applyDeadzone({platformAxis("Joystick Look X"), platformAxis("Joystick Look Y")}, deadzone);

    moveX = moveXButton + moveInput.x;
    moveY = moveYButton + moveInput.y;

    // The look pad passes through; only the look stick is accelerated. On a
    // desktop the virtual axes fall back to the mouse and keys of the same names.
    lookX = virtualAxis("Mouse X") + AccelerateInput(lookInput.x);
    lookY = virtualAxis("Mouse Y") + AccelerateInput(lookInput.y);

    sampleDpad(platformAxis("Xbox Dpad X"), xboxDpadLeftHold, xboxDpadRightHold, xboxDpadLeftPress,
               xboxDpadRightPress, xbdpLstate, xbdpRstate);
    sampleDpad(platformAxis("Xbox Dpad Y"), xboxDpadDownHold, xboxDpadUpHold, xboxDpadDownPress, xboxDpadUpPress,
               xbdpDstate, xbdpUstate);

    mouseWheel = platformAxis("Mouse Scroll Wheel");
    leanLeftHold = platformHeld("Lean Left");
    leanRightHold = platformHeld("Lean Right");
    toggleCameraHold = platformHeld("Toggle Camera");
    toggleCameraDown = platformDown("Toggle Camera");
    meleePress = platformDown("Melee Attack");
    flashlightPress = platformDown("Toggle Flashlight");
    holsterPress = platformDown("Holster Weapon");
    bulletTimePress = platformDown("Bullet Time");
    deadzonePress = platformDown("Toggle Deadzone Aiming");
    pausePress = platformDown("Pause");
    selectNextPress = platformDown("Select Next Weapon");
    selectPrevPress = platformDown("Select Previous Weapon");
    selectGrenPress = platformDown("Select Next Grenade");
    bool* weaponPresses[9] = {&selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                              &selectWeap4Press, &selectWeap5Press, &selectWeap6Press,
                              &selectWeap7Press, &selectWeap8Press, &selectWeap9Press};
    for (int i = 0; i < 9; ++i) {
        const std::string name = "Select Weapon " + std::to_string(i + 1);
        *weaponPresses[i] = platformDown(name.c_str());
    }
}

void InputControl::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("deadzone", deadzone);
    r.field("fireHold", fireHold);
    r.field("reloadPress", reloadPress);
    r.field("zoomHold", zoomHold);
    r.field("jumpPress", jumpPress);
    r.field("crouchHold", crouchHold);
    r.field("proneHold", proneHold);
    r.field("sprintHold", sprintHold);
    r.field("grenadeHold", grenadeHold);
    r.field("dropPress", dropPress);
    r.field("useHold", useHold);
    r.field("leftHold", leftHold);
    r.field("rightHold", rightHold);
    r.field("forwardHold", forwardHold);
    r.field("backHold", backHold);
}

void InputControl::registerMethods(eng::MethodTable<InputControl>& m)
{
    m.add("fireButtonClicked", &InputControl::fireButtonClicked);
    m.add("reloadButtonClicked", &InputControl::reloadButtonClicked);
    m.add("zoomButtonClicked", &InputControl::zoomButtonClicked);
    m.add("jumpButtonClicked", &InputControl::jumpButtonClicked);
    m.add("crouchButtonClicked", &InputControl::crouchButtonClicked);
    m.add("proneButtonClicked", &InputControl::proneButtonClicked);
    m.add("sprintButtonClicked", &InputControl::sprintButtonClicked);
    m.add("grenadeButtonClicked", &InputControl::grenadeButtonClicked);
    m.add("grenadebuttonUp", &InputControl::grenadebuttonUp);
    m.add("dropWeaponButtonClicked", &InputControl::dropWeaponButtonClicked);
    m.add("pickUpWeaponButtonClicked", &InputControl::pickUpWeaponButtonClicked);
}
