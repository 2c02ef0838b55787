/*
 * Builds the touch controls as one group on a canvas, so that a single object shows or hides them
 * all. Small helpers place each rectangle against a corner and attach press bindings, which name a
 * target object and a method as text; a press thus travels from the button to the player's
 * InputControl, or to the weapon holder for the switch button. Left-handed layouts come from the
 * same numbers, with the corners swapped and the horizontal offsets negated. Creation order
 * matters, because later siblings lie on top of earlier ones.
 */
#include "game/controls/TouchControlsFactory.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "game/controls/ChangeSpriteScript.h"

#include <string_view>

namespace {

const eng::Color kControlTint{1, 1, 1, 0.55f};
// Captions and the switch panel sit on the HUD's dark panel colour so they
// read over a bright sky as well as over the street.
const eng::Color kPlate{0.04f, 0.05f, 0.06f, 0.78f};
constexpr int kCaptionSize = 17;
// Also used as the downward offset of a caption, so the caption begins right where its control
// ends.
constexpr float kCaptionHeight = 24.0f;

// A rectangle anchored at a corner of the canvas: anchor (0,0) bottom-left ... (1,1) top-right.
eng::GameObject& panel(eng::Scene& scene, eng::GameObject& parent, const std::string& name, const eng::Vec2& anchor,
                       const eng::Vec2& offset, const eng::Vec2& size)
{
    eng::GameObject& go = scene.createObject(name, &parent.transform());
    auto& rect = go.addComponent<eng::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    // With the pivot equal to the anchor, the offset runs from the parent's corner to the same
    // corner of the rectangle. Right-handed fire has anchor (1,0), offset (-50,60) and size 150,
    // so it covers 50 to 200 units from the right edge and 60 to 210 from the bottom.
    rect.pivot = anchor;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    return go;
}

eng::MethodBinding call(eng::GameObject& target, const char* method)
{
    eng::MethodBinding b;
    b.target = &target;
    // The method is kept as text, so renaming a handler in InputControl needs the same change in
    // the strings here; the compiler won't notice a mismatch.
    b.method = method;
    return b;
}

eng::GameObject& holdControl(eng::Scene& scene, eng::GameObject& parent, eng::GameObject& player, const char* name,
                             const char* handler, const char* icon, const char* label, const eng::Vec2& anchor,
                             const eng::Vec2& offset, float size)
{
    eng::GameObject& go = panel(scene, parent, name, anchor, offset, {size, size});
    auto& image = go.addComponent<eng::Image>();
    image.sprite = {"sprites/circle"};
    image.color = kControlTint;
    auto& hold = go.addComponent<eng::HoldButton>();
    hold.targetGraphic = &image;
    // Press and release go to the same handler, whose bool argument is the control's new state.
    // Without the release binding a held control would never be reported as let go.
    hold.onPress.push_back(call(player, handler));
    hold.onRelease.push_back(call(player, handler));

    eng::GameObject& iconObj = panel(scene, go, "Icon", {0.5f, 0.5f}, {0, 0}, {size * 0.55f, size * 0.55f});
    iconObj.addComponent<eng::Image>().sprite = {icon};
    // A plate as wide as the caption (a rough advance per letter) under it.
    const float plateWidth = float(std::string_view(label).size()) * kCaptionSize * 0.62f + 14.0f;
    // "FIRE" gives 4 * 17 * 0.62 + 14 = 56.16 units. The pivot is at the bottom centre, so an
    // offset of -24 with a height of 24 makes the plate's top edge meet the control's bottom edge.
    eng::GameObject& plate =
        panel(scene, go, "LabelPlate", {0.5f, 0.0f}, {0, -kCaptionHeight}, {plateWidth, kCaptionHeight});
    auto& plateImage = plate.addComponent<eng::Image>();
    plateImage.sprite = {"sprites/rounded_small"};
    plateImage.color = kPlate;
    plateImage.type = eng::ImageType::Sliced;
    // The plate hangs outside the round control and can be wider than it, so it must not catch
    // touches meant for whatever lies beneath, such as the look pad.
    plateImage.raycastTarget = false;
    // Created after the plate, so the letters are drawn over it.
    eng::GameObject& text = panel(scene, go, "Label", {0.5f, 0.0f}, {0, -kCaptionHeight}, {size * 1.4f, kCaptionHeight});
    auto& t = text.addComponent<eng::Text>();
    t.text = label;
    t.fontSize = kCaptionSize;
    t.alignment = eng::TextAnchor::MiddleCenter;
    // The text box can be narrower than the caption: at size 90 it is 126 units, while the plate
    // for "HOLD BREATH" is estimated at about 130. Overflow keeps such a caption on one line.
    t.horizontalOverflow = eng::HorizontalOverflow::Overflow;
    return go;
}

} // namespace

TouchControls buildTouchControls(eng::Scene& scene, eng::GameObject& canvas, eng::GameObject& player,
                                 eng::GameObject* weapons, bool leftHanded, const std::string& name)
{
    TouchControls c;
    eng::GameObject& root = scene.createObject(name, &canvas.transform());
    auto& rootRect = root.addComponent<eng::RectTransform>();
    // The group covers the whole canvas, so the corner anchors of its children are the canvas
    // corners.
    rootRect.anchorMin = {0, 0};
    rootRect.anchorMax = {1, 1};
    rootRect.sizeDelta = {0, 0};
    c.root = &root;

    // The look pad first, so every button drawn after it lies on top of it.
    eng::GameObject& look = scene.createObject("LookPad", &root.transform());
    auto& lookRect = look.addComponent<eng::RectTransform>();
    // The pad takes 65% of the width on the action side and leaves 35% to the stick. On a canvas
    // 1000 wide it spans 350 to 1000, or 0 to 650 when left-handed.
    lookRect.anchorMin = {leftHanded ? 0.0f : 0.35f, 0.0f};
    lookRect.anchorMax = {leftHanded ? 0.65f : 1.0f, 1.0f};
    lookRect.sizeDelta = {0, 0};
    // Only a graphic takes presses: an unseen one lets a finger on the open view reach the pad.
    look.addComponent<eng::Image>().color = eng::Colors::Clear;
    look.addComponent<eng::VirtualJoystick>().mode = eng::JoystickMode::LookPad;
    c.lookPad = &look;

    // The stick takes the bottom corner opposite the fire button. The sign makes its offsets point
    // inward: 40 from the left edge, or -40 from the right.
    const eng::Vec2 stickCorner = leftHanded ? eng::Vec2(1, 0) : eng::Vec2(0, 0);
    const float side = leftHanded ? -1.0f : 1.0f;
    eng::GameObject& stick = panel(scene, root, "MoveStick", stickCorner, {side * 40, 40}, {220, 220});
    auto& stickImage = stick.addComponent<eng::Image>();
    stickImage.sprite = {"sprites/ring"};
    stickImage.color = kControlTint;
    auto& joystick = stick.addComponent<eng::VirtualJoystick>();
    joystick.radius = 90.0f;
    eng::GameObject& knob = panel(scene, stick, "Knob", {0.5f, 0.5f}, {0, 0}, {90, 90});
    knob.addComponent<eng::Image>().sprite = {"sprites/circle"};
    // The knob is a child of the stick and exists only now, so the handle is set after the
    // joystick is configured.
    joystick.handle = knob.getComponent<eng::RectTransform>();
    c.moveStick = &stick;

    // The action side: fire large in the corner, the others around it.
    const eng::Vec2 corner = leftHanded ? eng::Vec2(0, 0) : eng::Vec2(1, 0);
    const float s = leftHanded ? 1.0f : -1.0f;
    // The offsets leave room for the 24-unit captions: fire ends at 210, and the caption of zoom,
    // which starts at 250, reaches down to 226.
    c.fire = &holdControl(scene, root, player, "Fire", "fireButtonClicked", "sprites/target", "FIRE", corner,
                          {s * 50, 60}, 150);
    c.zoom = &holdControl(scene, root, player, "Zoom", "zoomButtonClicked", "sprites/scope", "ZOOM", corner,
                          {s * 70, 250}, 110);
    c.reload = &holdControl(scene, root, player, "Reload", "reloadButtonClicked", "sprites/bullet", "RELOAD", corner,
                            {s * 230, 50}, 90);
    c.crouch = &holdControl(scene, root, player, "Crouch", "crouchButtonClicked", "sprites/arrow_down", "CROUCH",
                            corner, {s * 340, 40}, 80);
    c.jump = &holdControl(scene, root, player, "Jump", "jumpButtonClicked", "sprites/arrow_up", "JUMP", corner,
                          {s * 230, 170}, 80);
    c.prone = &holdControl(scene, root, player, "Prone", "proneButtonClicked", "sprites/minus", "PRONE", corner,
                           {s * 440, 40}, 80);
    c.grenade = &holdControl(scene, root, player, "Grenade", "grenadeButtonClicked", "sprites/star", "GRENADE",
                             corner, {s * 200, 290}, 80);
    // Drop and pick-up hang from the top corner, so their vertical offsets are negative. The
    // switch button covers 118 to 188 below the top edge, and these start at 215.
    c.drop = &holdControl(scene, root, player, "Drop", "dropWeaponButtonClicked", "sprites/arrow_left", "DROP",
                          {corner.x, 1.0f}, {s * 40, -215}, 70);
    c.pickUp = &holdControl(scene, root, player, "PickUp", "pickUpWeaponButtonClicked", "sprites/plus", "PICK UP",
                            {corner.x, 1.0f}, {s * 130, -215}, 70);

    // Hold breath: by the zoom, over the scope's edge, only while a realistic scope is up.
    eng::GameObject& breathSlot = scene.createObject("BreathSlot", &root.transform());
    // The slot is as large as the group, so the breath button's corner offsets mean the same as
    // those of the other controls.
    auto& slotRect = breathSlot.addComponent<eng::RectTransform>();
    slotRect.anchorMin = {0, 0};
    slotRect.anchorMax = {1, 1};
    slotRect.sizeDelta = {0, 0};
    c.breathSlot = &breathSlot;
    c.breath = &holdControl(scene, breathSlot, player, "HoldBreath", "breathButtonClicked", "sprites/heart",
                            "HOLD BREATH", corner, {s * 300, 440}, 90);
    // Only the button is hidden; its slot stays active, so activating the button is enough to show
    // it.
    c.breath->setActive(false);

    // Sprint is a toggle: a click flips it, and its picture follows.
    eng::GameObject& sprint = panel(scene, root, "Sprint", stickCorner, {side * 280, 60}, {80, 80});
    // The stick ends 260 units from its side of the canvas (40 + 220), and this button starts at
    // 280.
    auto& sprintImage = sprint.addComponent<eng::Image>();
    sprintImage.sprite = {"sprites/circle"};
    sprintImage.color = kControlTint;
    auto& button = sprint.addComponent<eng::Button>();
    button.targetGraphic = &sprintImage;
    button.onClick.push_back(call(player, "sprintButtonClicked"));
    // The first toggle shows the "off" picture: here the one that says sprinting.
    auto& swap = sprint.addComponent<ChangeSpriteScript>();
    swap.EnableSprite = {"sprites/circle"};
    swap.DiabledSprite = {"sprites/check"};
    // Both bindings hang on the same click, so the player's sprint and the picture flip together;
    // removing either would let them drift apart.
    button.onClick.push_back(call(sprint, "changeButton"));
    c.sprint = &sprint;

    // Without a weapon holder there is nothing to switch, and switchWeapon stays null in the
    // result, so callers must check it.
    if (weapons) {
        // Below the HUD's top row (the status panels on one side, the mission buttons on the other).
        eng::GameObject& sw = panel(scene, root, "SwitchWeapon", {corner.x, 1.0f}, {s * 40, -118}, {140, 70});
        auto& swImage = sw.addComponent<eng::Image>();
        swImage.sprite = {"sprites/rounded"};
        swImage.type = eng::ImageType::Sliced;
        swImage.color = kPlate;
        auto& swButton = sw.addComponent<eng::Button>();
        swButton.targetGraphic = &swImage;
        // The target is the weapon holder, not the player, so the click doesn't pass through
        // InputControl.
        swButton.onClick.push_back(call(*weapons, "secondaryWeapon"));
        eng::GameObject& text = panel(scene, sw, "Label", {0.5f, 0.5f}, {0, 0}, {140, 30});
        auto& t = text.addComponent<eng::Text>();
        t.text = "SWITCH";
        t.fontSize = 22;
        t.color = eng::Color(1, 1, 1, 1);
        t.alignment = eng::TextAnchor::MiddleCenter;
        c.switchWeapon = &sw;
    }
    return c;
}
