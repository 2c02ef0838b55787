#include "game/controls/InputControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/ScopeSway.h"

#include <cmath>

namespace {

// The platform's named axes and buttons read every frame; Fire to Use stand in
// for the on-screen controls on a desktop. The input map binds them (mouse
// buttons, keys, pad); absent names read as released.
enum PlatformName {
    Fire, Zoom, Reload, Jump, Crouch, Prone, Sprint, Grenade, DropWeapon, Use,
    LookX, LookY, MouseX, MouseY, DpadX, DpadY, ScrollWheel, LeanLeft, LeanRight, ToggleCamera, Melee, Flashlight, Holster,
    BulletTime, DeadzoneAiming, Pause, NextWeapon, PreviousWeapon, NextGrenade, Weapon1,
    kPlatformNameCount = Weapon1 + 9
};
static_assert(kPlatformNameCount == InputControl::kPlatformNames);
constexpr const char* kPlatformNameText[kPlatformNameCount] = {
    "Fire", "Zoom", "Reload", "Jump", "Crouch", "Prone", "Sprint", "Grenade", "Drop Weapon", "Use",
    "Joystick Look X", "Joystick Look Y", "Mouse X", "Mouse Y", "Xbox Dpad X", "Xbox Dpad Y", "Mouse Scroll Wheel",
    "Lean Left", "Lean Right", "Toggle Camera", "Melee Attack", "Toggle Flashlight", "Holster Weapon",
    "Bullet Time", "Toggle Deadzone Aiming", "Pause", "Select Next Weapon", "Select Previous Weapon",
    "Select Next Grenade", "Select Weapon 1", "Select Weapon 2", "Select Weapon 3", "Select Weapon 4",
    "Select Weapon 5", "Select Weapon 6", "Select Weapon 7", "Select Weapon 8", "Select Weapon 9"};

} // namespace

void InputControl::resolvePlatformNames(const eng::Input& input)
{
    // Names resolve once per input map, not with a lookup per read.
    if (platformIdsFor_ == input.map().serial()) return;
    platformIdsFor_ = input.map().serial();
    for (int i = 0; i < kPlatformNameCount; ++i) platformIds_[size_t(i)] = input.map().id(kPlatformNameText[i]);
}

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
void InputControl::breathButtonClicked(bool hold) { breathHold = hold; }

bool InputControl::breathControl() const
{
    const ScopeSway* sway = sway_.get();
    return sway && sway->breathControl();
}

void InputControl::start()
{
    FPSPlayerComponent = gameObject().getComponent<FPSPlayer>();
    if (FPSPlayerComponent && FPSPlayerComponent->mainCamera)
        sway_ = FPSPlayerComponent->mainCamera->gameObject().getComponent<ScopeSway>();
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
    resolvePlatformNames(*input);
    // A click shorter than a frame (a slow machine, a browser drawing in
    // software) goes down and up in one frame: it holds for that frame, so the
    // shot goes off, and lets go in the next.
    auto edge = [&](int name, auto&& onChange) {
        const eng::InputAxisId id = platformIds_[size_t(name)];
        const unsigned bit = 1u << name;
        const bool down = input->getButtonDown(id), up = input->getButtonUp(id);
        if ((lateReleases_ & bit) && !down) onChange(false);
        lateReleases_ &= ~bit;
        if (down) onChange(true);
        if (up && down && !input->getButton(id)) lateReleases_ |= bit;
        else if (up) onChange(false);
    };
    edge(Fire, [&](bool on) { fireButtonClicked(on); });
    edge(Zoom, [&](bool on) {
        if (!zoomToggle) zoomButtonClicked(on);
        else if (on) zoomButtonClicked(!zoomHold);
    });
    edge(Reload, [&](bool on) { reloadButtonClicked(on); });
    edge(Jump, [&](bool on) { jumpButtonClicked(on); });
    edge(Crouch, [&](bool on) { crouchButtonClicked(on); });
    edge(Prone, [&](bool on) { proneButtonClicked(on); });
    edge(Grenade, [&](bool on) { grenadeButtonClicked(on); });
    edge(DropWeapon, [&](bool on) { dropWeaponButtonClicked(on); });
    edge(Use, [&](bool on) { pickUpWeaponButtonClicked(on); });
    // The sprint control is a toggle on screen; a key press toggles the same way.
    // Through a realistic scope the same key holds the breath for as long as it is down.
    edge(Sprint, [&](bool on) {
        if (!on) breathButtonClicked(false);
        else if (breathControl()) breathButtonClicked(true);
        else sprintButtonClicked();
    });
}

void InputControl::update()
{
    if (!FPSPlayerComponent || FPSPlayerComponent->restarting) {
        fireHold = false;
        return;
    }
    sampleDesktopControls();
    // A breath held through the scope is let go with the scope (a finger still
    // on its button, a key still down): the next look through it starts fresh.
    if (breathHold && !breathControl()) breathHold = false;

    moveXButton = (leftHold && !rightHold) ? -1.0f : (rightHold && !leftHold) ? 1.0f : 0.0f;
    moveYButton = (forwardHold && !backHold) ? 1.0f : (backHold && !forwardHold) ? -1.0f : 0.0f;

    const eng::Input* input = engine().system<eng::Input>();
    const eng::VirtualInput* pad = engine().system<eng::VirtualInput>();
    if (input) resolvePlatformNames(*input);
    auto virtualAxis = [&](const char* name) { return pad ? pad->getAxis(name) : 0.0f; };
    auto platformAxis = [&](int name) { return input ? input->getAxis(platformIds_[size_t(name)]) : 0.0f; };
    auto platformHeld = [&](int name) { return input && input->getButton(platformIds_[size_t(name)]); };
    auto platformDown = [&](int name) { return input && input->getButtonDown(platformIds_[size_t(name)]); };

    moveInput = applyDeadzone({virtualAxis("Joystick Move X"), virtualAxis("Joystick Move Y")}, deadzone);
    lookInput = applyDeadzone({platformAxis(LookX), platformAxis(LookY)}, deadzone);
    if (invertLook) lookInput.y = -lookInput.y;

    moveX = moveXButton + moveInput.x;
    moveY = moveYButton + moveInput.y;

    // The look pad passes through; only the look stick is accelerated. The
    // mouse (which reads 0 unless captured) adds its motion and says how much.
    auto lookPad = [&](const char* name) { return pad ? pad->controlAxis(name) : 0.0f; };
    mouseLookX = platformAxis(MouseX);
    mouseLookY = invertLook ? -platformAxis(MouseY) : platformAxis(MouseY);
    lookX = lookPad("Mouse X") + mouseLookX + AccelerateInput(lookInput.x);
    lookY = lookPad("Mouse Y") + mouseLookY + AccelerateInput(lookInput.y);

    sampleDpad(platformAxis(DpadX), xboxDpadLeftHold, xboxDpadRightHold, xboxDpadLeftPress,
               xboxDpadRightPress, xbdpLstate, xbdpRstate);
    sampleDpad(platformAxis(DpadY), xboxDpadDownHold, xboxDpadUpHold, xboxDpadDownPress, xboxDpadUpPress,
               xbdpDstate, xbdpUstate);

    // The wheel steps the scope while it is up and does nothing otherwise.
    const float wheel = platformAxis(ScrollWheel);
    const bool scoped = FPSPlayerComponent->zoomed;
    scopeStep = scoped && wheel > 0.0f ? 1 : scoped && wheel < 0.0f ? -1 : 0;
    mouseWheel = 0.0f;
    leanLeftHold = platformHeld(LeanLeft);
    leanRightHold = platformHeld(LeanRight);
    toggleCameraHold = platformHeld(ToggleCamera);
    toggleCameraDown = platformDown(ToggleCamera);
    meleePress = platformDown(Melee);
    flashlightPress = platformDown(Flashlight);
    holsterPress = platformDown(Holster);
    bulletTimePress = platformDown(BulletTime);
    deadzonePress = platformDown(DeadzoneAiming);
    pausePress = platformDown(Pause);
    selectNextPress = platformDown(NextWeapon);
    selectPrevPress = platformDown(PreviousWeapon);
    selectGrenPress = platformDown(NextGrenade);
    bool* weaponPresses[9] = {&selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                              &selectWeap4Press, &selectWeap5Press, &selectWeap6Press,
                              &selectWeap7Press, &selectWeap8Press, &selectWeap9Press};
    for (int i = 0; i < 9; ++i) *weaponPresses[i] = platformDown(Weapon1 + i);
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
    r.field("breathHold", breathHold);
    r.field("leftHold", leftHold);
    r.field("rightHold", rightHold);
    r.field("forwardHold", forwardHold);
    r.field("backHold", backHold);
    r.field("invertLook", invertLook);
    r.field("zoomToggle", zoomToggle);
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
    m.add("breathButtonClicked", &InputControl::breathButtonClicked);
    m.add("grenadeButtonClicked", &InputControl::grenadeButtonClicked);
    m.add("grenadebuttonUp", &InputControl::grenadebuttonUp);
    m.add("dropWeaponButtonClicked", &InputControl::dropWeaponButtonClicked);
    m.add("pickUpWeaponButtonClicked", &InputControl::pickUpWeaponButtonClicked);
}
