/*
 * Builds the mission's HUD in code: one canvas with the status bar, controls, readouts, dialogs,
 * tutorial pages, loading screen and sounds, and a second canvas with a camera for the bullet
 * replay. The helper class Ui makes the nodes, and the builder methods store pointers to the live
 * parts in the gameplay, manager and tutorial scripts, which drive them at run time. Buttons and
 * sliders reach their handlers through a target object and a method name. The order of the calls
 * in build matters, since siblings draw in the order they are created and later steps use objects
 * made by earlier ones.
 */
#include "HudBuilder.h"

#include "Clips.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ScreenOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShowForInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextForInput.h"
#include "game/kit/AmmoText.h"
#include "game/kit/HealthText.h"
#include "game/menus/RewardedVideoButton.h"
#include "game/menus/TutorialScript.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/BreathGauge.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/HoldOverMarks.h"
#include "game/mission/KillCamera.h"
#include "game/mission/MissionKeys.h"
#include "game/mission/MouseCapture.h"
#include "game/mission/RangeFinder.h"
#include "game/mission/SceneManagetScript.h"
#include "game/mission/TextTyper.h"
#include "game/mission/WindIndicator.h"
#include "game/controls/TouchControlsFactory.h"
#include "game/props/disableimage.h"
#include "game/settings/settingScript.h"
#include "game/weapons/WeaponModels.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

// Shared palette. The two panel colours are partly transparent so that the scene stays visible
// behind them; the rest are opaque and also serve as text, icon and button colours.
const Color kPanel{0.04f, 0.05f, 0.06f, 0.78f};
const Color kPanelLight{0.1f, 0.12f, 0.14f, 0.6f};
const Color kAccent{0.96f, 0.71f, 0.16f, 1.0f};
const Color kGood{0.3f, 0.8f, 0.4f, 1.0f};
const Color kBad{0.86f, 0.2f, 0.16f, 1.0f};
const Color kWhite{1, 1, 1, 1};
const Color kDim{0.78f, 0.8f, 0.82f, 1.0f};

// UI nodes on the HUD canvas (1280 x 720 reference units, origin bottom-left).
class Ui {
public:
    // Holds nothing but the scene reference, so each builder method makes its own Ui on the stack;
    // the nodes belong to the scene and outlive it.
    explicit Ui(eng::Scene& scene) : scene_(scene) {}

    // The base of the other node helpers. With equal anchors `size` is the node's own size; with
    // separate anchors it is added to the span between them, so a negative value leaves a margin.
    // The active flag is applied here, before the caller adds graphics or scripts to the node.
    GameObject& node(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                     Vec2 position, Vec2 size, bool active = true)
    {
        GameObject& go = scene_.createObject(name, &parent.transform());
        auto& r = go.addComponent<eng::RectTransform>();
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        go.setActive(active);
        return go;
    }
    // Anchored at one point of the parent (and pivoted there).
    GameObject& at(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, bool active = true)
    {
        // One point serves as both anchors and as pivot, so offsets run from matching corners:
        // anchor (1, 1) with position (-16, -12) puts the node's top right corner 16 left of and
        // 12 below the parent's.
        return node(parent, name, anchor, anchor, anchor, position, size, active);
    }
    // Fills the parent completely: the anchors are its corners and no size is added.
    GameObject& stretch(GameObject& parent, const std::string& name, bool active = true)
    {
        return node(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, active);
    }
    // Leaves raycastTarget at the component's default. Callers switch it off for pictures that lie
    // over something clickable, so the press reaches what is below. A null sprite leaves the
    // component's sprite unset.
    eng::Image& image(GameObject& go, const char* sprite, const Color& color,
                      eng::ImageType type = eng::ImageType::Simple)
    {
        auto& i = go.addComponent<eng::Image>();
        if (sprite) i.sprite = {sprite};
        i.color = color;
        i.type = type;
        return i;
    }
    eng::Image& panel(GameObject& go, const Color& color = kPanel)
    {
        // Sliced drawing keeps the rounded corners at their own size whatever the size of the
        // panel.
        eng::Image& i = image(go, "sprites/rounded", color, eng::ImageType::Sliced);
        return i;
    }
    eng::Text& text(GameObject& go, const std::string& s, int size, eng::TextAnchor align = eng::TextAnchor::MiddleCenter,
                    const Color& color = kWhite)
    {
        auto& t = go.addComponent<eng::Text>();
        t.text = s;
        t.fontSize = size;
        t.alignment = align;
        t.color = color;
        // Labels lie on top of buttons, and a label that took the pointer would swallow the press
        // meant for the button below it.
        t.raycastTarget = false;
        return t;
    }
    eng::Text& label(GameObject& parent, const std::string& name, const std::string& s, int size, Vec2 anchor,
                     Vec2 position, Vec2 box, eng::TextAnchor align = eng::TextAnchor::MiddleCenter,
                     const Color& color = kWhite)
    {
        return text(at(parent, name, anchor, position, box), s, size, align, color);
    }
    // The method is named by a string, which the compiler cannot check against the target.
    // Renaming a handler means changing the strings here too, including odd spellings such as
    // diableThis.
    static eng::MethodBinding call(GameObject& target, const char* method)
    {
        eng::MethodBinding b;
        b.target = &target;
        b.method = method;
        return b;
    }
    // Makes the background, the click binding and the caption. More calls can be added to onClick
    // through the returned button, as the tutorial does. The caption's node is always named
    // "Caption", and videoOffer finds it by that name.
    eng::Button& button(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                        Vec2 position, Vec2 size, GameObject& target, const char* method, const Color& color = kAccent,
                        const char* icon = nullptr)
    {
        GameObject& go = at(parent, name, anchor, position, size);
        eng::Image& bg = image(go, "sprites/button", color, eng::ImageType::Sliced);
        auto& b = go.addComponent<eng::Button>();
        b.targetGraphic = &bg;
        b.onClick.push_back(call(target, method));
        if (icon) {
            // The icon is a square 20 units smaller than the button's height, so the button must
            // be taller than 20. For a 300 x 64 button it is 44 wide, and the caption gets font
            // size 24, moves 16 to the right and is 236 wide to stay clear of the icon.
            image(at(go, "Icon", {0, 0.5f}, {12, 0}, {size.y - 20, size.y - 20}), icon, kWhite).raycastTarget = false;
            label(go, "Caption", caption, int(size.y * 0.38f), {0.5f, 0.5f}, {size.y * 0.25f, 0},
                  {size.x - size.y, size.y}, eng::TextAnchor::MiddleCenter, Color(0.08f, 0.08f, 0.08f, 1));
        } else {
            label(go, "Caption", caption, int(size.y * 0.4f), {0.5f, 0.5f}, {0, 0}, size, eng::TextAnchor::MiddleCenter,
                  Color(0.08f, 0.08f, 0.08f, 1));
        }
        return b;
    }
    // Shows `go` only for the kinds of input given.
    static void showFor(GameObject& go, bool touch, bool keyboardMouse, bool pad)
    {
        // Sets all three flags, so the result does not depend on the component's defaults. Calls
        // with a single true flag let several nodes share one place on the screen.
        auto& f = go.addComponent<eng::ShowForInput>();
        f.touch = touch;
        f.keyboardMouse = keyboardMouse;
        f.pad = pad;
    }
    // The key and the pad button of an action, on small plates under (or, with
    // `beside`, right of) its button; each plate shows only for its device.
    void keyHint(GameObject& parent, const std::string& key, const std::string& padButton, bool beside = false)
    {
        // The pivot is on the side that faces the button, so a plate grows away from it however
        // long its caption is: downwards from 6 units below the bottom edge, or to the right from
        // 8 units beside it.
        const Vec2 anchor = beside ? Vec2(1, 0.5f) : Vec2(0.5f, 0);
        const Vec2 pivot = beside ? Vec2(0, 0.5f) : Vec2(0.5f, 1);
        const Vec2 offset = beside ? Vec2(8, 0) : Vec2(0, -6);
        auto plate = [&](const char* name, const std::string& caption, const Color& color, bool forKeys) {
            // The width is estimated from the number of characters: "Esc" gives 3 x 11 + 18 = 51,
            // while a single letter gives 29 and is raised to the minimum of 30 so that it does
            // not look narrower than it is high.
            const float width = float(caption.size()) * 11.0f + 18.0f;
            GameObject& p = node(parent, name, anchor, anchor, pivot, offset, {std::max(width, 30.0f), 28});
            image(p, "sprites/rounded_small", kPanel, eng::ImageType::Sliced).raycastTarget = false;
            text(p, caption, 17, eng::TextAnchor::MiddleCenter, color);
            // Both plates occupy the same spot. The flags are opposite for keys and pad and false
            // for touch, so they do not cover each other.
            showFor(p, false, forKeys, !forKeys);
        };
        plate("KeyHint", key, kWhite, true);
        plate("PadHint", padButton, kAccent, false);
    }
    // A self-hiding picture: disableimage plus a clip whose last frame hides it.
    void selfHiding(GameObject& go, const char* clip)
    {
        // The users of this helper create their node inactive, so the picture stays off the screen
        // until a script activates it.
        go.addComponent<disableimage>();
        go.addComponent<eng::Animation>().clip.path = clip;
    }

private:
    eng::Scene& scene_;
};

// A video offer says so, shrinking its caption to fit, when no video can be shown.
void videoOffer(eng::Button& button)
{
    // Adds the offer script to a finished button and hands it the caption to rewrite. The present
    // font size becomes the upper limit of the fitting, so a short caption looks as before and a
    // longer one shrinks, down to size 11. Without a "Caption" child the script stays on the
    // button with no caption set.
    auto& offer = button.gameObject().addComponent<RewardedVideoButton>();
    if (eng::Transform* c = button.transform().find("Caption"))
        if (auto* text = c->gameObject().getComponent<eng::Text>()) {
            text->bestFit = true;
            text->maxSize = text->fontSize;
            text->minSize = 11;
            offer.caption = text;
        }
}

} // namespace

// Creates the HUD and returns its root. The links must carry a player and a director, which are
// dereferenced without a check; the scope is tested before its picture is used. The gameplay and
// manager scripts must exist beforehand, because their fields are filled in along the way.
GameObject& HudBuilder::build(const HudLinks& links, GameplayScript& gameplay, SceneManagetScript& manager)
{
    Ui ui(geo_.scene());
    GameObject& hud = geo_.scene().createObject("HUD");
    hud.addComponent<eng::RectTransform>();
    auto& canvas = hud.addComponent<eng::Canvas>();
    canvas.referenceResolution = {1280, 720};
    // The whole reference layout always fits: a 4:3 window adds height, 21:9 width,
    // so the clock never runs into HEAL and no control leaves the screen.
    canvas.screenMatchMode = eng::ScreenMatchMode::Expand;
    // The replay's canvas uses 20, so it draws over this one.
    canvas.sortOrder = 10;
    // Sits on the HUD's root because the GOT IT button calls TutorialEndClick on that object.
    auto& tutorialScript = hud.addComponent<TutorialScript>();

    // The X-ray tint lies under everything else.
    GameObject& xray = ui.stretch(hud, "XRayView", false);
    ui.image(xray, "sprites/white", Color(0.1f, 0.9f, 0.4f, 0.08f)).raycastTarget = false;
    gameplay.OutLineSystmm = &xray;

    // The list receives the status bar, the touch controls and the mission buttons, in that order.
    // Code that picks an entry by index depends on it.
    gameplay.GameButtons.emplace_back(&statusBar(hud, gameplay));
    std::vector<GameObject*> breathButtons;
    // Fills breathButtons, which scopeReadouts reads below, and creates the settings object that
    // the end of this method links to the pause slider. It therefore has to run before both.
    gameplay.GameButtons.emplace_back(&touchControls(hud, links, breathButtons));
    gameplay.GameButtons.emplace_back(&missionButtons(hud, links, gameplay));
    scanner(hud, gameplay);
    hitImages(hud, gameplay);
    scopeReadouts(hud, links, breathButtons);
    warning(hud);
    // Stores the briefing in gameplay.ObjectiveDialog. The tutorial call dereferences that
    // pointer, and sounds and desktopKeys look it up as well, so the briefing comes first.
    briefing(hud, links, gameplay, manager);
    pauseDialog(hud, links, gameplay, manager);
    endOfMission(hud, links, gameplay, tutorialScript);
    notices(hud, links, gameplay);
    tutorial(hud, *gameplay.ObjectiveDialog, tutorialScript);
    loading(hud, gameplay);
    sounds(hud, gameplay);
    gameplay.ScopePng = links.scope;
    gameplay.ScopeImage = links.crosshair;
    // Needs the finished dialogs and the tutorial's root, since it searches them for their
    // buttons. A dialog built after this call would get no keys.
    desktopKeys(links, gameplay, tutorialScript);
    killCamera(canvas, gameplay, manager);
    // The pause dialog's mouse slider works the HUD's settings panel.
    if (settingsObject_ && pauseMouseSlider_) {
        auto* settings = settingsObject_->getComponent<settingScript>();
        settings->mouseSen = pauseMouseSlider_;
        settings->MouseSliderValue = pauseMouseValue_;
        // The slider was made without a handler. It is bound here, once both the slider and the
        // settings object exist.
        pauseMouseSlider_->onValueChanged.push_back(Ui::call(*settingsObject_, "MouseSensitivity"));
    }
    return hud;
}

// Builds the replay in two parts: a canvas with letterbox, caption and skip button, and a separate
// camera with the bullet model. The KillCamera script on the canvas root gets pointers to both
// parts and to the HUD's canvas. Panel, camera and bullet all start switched off.
void HudBuilder::killCamera(eng::Canvas& hud, GameplayScript& gameplay, SceneManagetScript& manager)
{
    // Its own canvas over the HUD, which it hides while it plays.
    Ui ui(geo_.scene());
    // A root of its own rather than a child of the HUD, so hiding the HUD does not hide the
    // replay.
    GameObject& root = geo_.scene().createObject("KillCam");
    root.addComponent<eng::RectTransform>();
    auto& canvas = root.addComponent<eng::Canvas>();
    canvas.referenceResolution = {1280, 720};
    canvas.screenMatchMode = eng::ScreenMatchMode::Expand;  // scaled as the HUD is
    canvas.sortOrder = 20;
    auto& cam = root.addComponent<KillCamera>();
    cam.gameplay = &gameplay;
    cam.manager = &manager;
    cam.hud = &hud;
    gameplay.killCamera = &cam;

    GameObject& panel = ui.stretch(root, "Panel", false);
    cam.panel = &panel;
    // The letterbox of a replay, the caption, and the whole screen as the skip button.
    ui.image(ui.node(panel, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 64}), "sprites/white", Color(0, 0, 0, 0.85f))
        .raycastTarget = false;
    ui.image(ui.node(panel, "BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 64}), "sprites/white", Color(0, 0, 0, 0.85f))
        .raycastTarget = false;
    ui.image(ui.at(panel, "Dot", {0, 1}, {40, -32}, {16, 16}), "sprites/circle", kBad).raycastTarget = false;
    ui.label(panel, "Caption", "KILL CAM", 26, {0, 1}, {122, -32}, {150, 40}, eng::TextAnchor::MiddleLeft, kWhite);
    // Created after the bars and the caption, so it lies over them and takes a press anywhere on
    // the screen.
    GameObject& skip = ui.stretch(panel, "Skip");
    auto& skipButton = skip.addComponent<eng::Button>();
    // A button needs a graphic to receive the pointer, so this one is a full-screen image with
    // alpha 0: present for clicks but not visible.
    skipButton.targetGraphic = &ui.image(skip, "sprites/white", Color(0, 0, 0, 0));
    skipButton.onClick.push_back(Ui::call(root, "Skip"));
    // Three hints in one place, one each for touch, keyboard with mouse, and pad. They are texts,
    // which do not take the pointer, so a press on a hint still reaches the skip button under it.
    GameObject& tapHint = ui.at(panel, "TapHint", {0.5f, 0}, {0, 32}, {400, 40});
    ui.text(tapHint, "TAP TO SKIP", 22, eng::TextAnchor::MiddleCenter, kDim);
    Ui::showFor(tapHint, true, false, false);
    GameObject& keyHint = ui.at(panel, "KeyHint", {0.5f, 0}, {0, 32}, {400, 40});
    ui.text(keyHint, "SPACE OR CLICK TO SKIP", 22, eng::TextAnchor::MiddleCenter, kDim);
    Ui::showFor(keyHint, false, true, false);
    GameObject& padHint = ui.at(panel, "PadHint", {0.5f, 0}, {0, 32}, {400, 40});
    ui.text(padHint, "A TO SKIP", 22, eng::TextAnchor::MiddleCenter, kAccent);
    Ui::showFor(padHint, false, false, true);

    // The view that follows the bullet: over every other camera, the world without the held rifle.
    GameObject& view = geo_.scene().createObject("KillCamView");
    auto& camera = view.addComponent<eng::Camera>();
    camera.depth = 50.0f;
    camera.fieldOfView = 40.0f;
    camera.nearClip = 0.02f;
    camera.farClip = 1200.0f;
    // The inverted bit removes the weapon layer alone from the mask. If that layer were 10, the
    // mask would have each bit set except bit 10.
    camera.cullingMask = eng::LayerMask(~(1u << WeaponModels::kWeaponLayer));
    // Disabled from the start. With depth 50 it would otherwise draw over the player's view as
    // soon as the scene runs.
    camera.setEnabled(false);
    cam.view = &camera;
    // A child of the view, so it keeps its place in the picture while the camera moves. It is
    // inactive until a replay needs it.
    GameObject& bullet = geo_.scene().createObject("Bullet", &view.transform());
    bullet.setActive(false);
    bullet.addComponent<eng::MeshFilter>().setMeshPath(WeaponModels::kBulletMesh);
    auto& look = bullet.addComponent<eng::MeshRenderer>();
    look.materials = {eng::AssetPath{WeaponModels::kBulletMaterial}};
    look.castShadows = false;
    cam.bullet = &bullet;
}

// Builds the counters along the top of the screen. Their order under the bar is a contract: the
// level build addresses the team counter as child 5, so a new counter must go after it and none
// may be removed or inserted before it.
GameObject& HudBuilder::statusBar(GameObject& hud, GameplayScript& gameplay)
{
    Ui ui(geo_.scene());
    GameObject& bar = ui.stretch(hud, "StatusBar");
    // 0: kills against the requirement.
    GameObject& kills = ui.at(bar, "KillCounter", {0.5f, 1}, {-150, -12}, {190, 44});
    ui.panel(kills);
    ui.image(ui.at(kills, "Icon", {0, 0.5f}, {10, 0}, {28, 28}), "sprites/target", kBad).raycastTarget = false;
    // The captions given here are placeholders; gameplay keeps the pointer and writes the real
    // numbers.
    gameplay.aliveText = &ui.label(kills, "AliveText", "Alive 0/0", 22, {0.5f, 0.5f}, {16, 0}, {140, 40});
    // 1: the level clock.
    GameObject& clock = ui.at(bar, "Clock", {0.5f, 1}, {70, -12}, {150, 44});
    ui.panel(clock);
    ui.image(ui.at(clock, "Icon", {0, 0.5f}, {10, 0}, {26, 26}), "sprites/clock", kWhite).raycastTarget = false;
    gameplay.TimeText = &ui.label(clock, "TimeText", "5 : 00", 24, {0.5f, 0.5f}, {14, 0}, {110, 40});
    // 2: health, written by the kit's health display.
    GameObject& health = ui.at(bar, "Health", {0, 1}, {16, -14}, {260, 40});
    ui.panel(health);
    ui.image(ui.at(health, "Icon", {0, 0.5f}, {8, 0}, {26, 26}), "sprites/heart", kBad).raycastTarget = false;
    GameObject& back = ui.at(health, "BarBack", {0, 0.5f}, {42, 0}, {140, 14});
    ui.image(back, "sprites/rounded_small", Color(0, 0, 0, 0.6f), eng::ImageType::Sliced);
    // Stretched over its background, with the fill amount of the image setting how much of it
    // shows. The number beside the bar is a separate label with its own pointer.
    GameObject& fill = ui.node(back, "BarFill", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    gameplay.healtImage = &ui.image(fill, "sprites/white", kGood, eng::ImageType::Filled);
    gameplay.healthText = &ui.label(health, "HealthText", "100/100", 18, {1, 0.5f}, {-8, 0}, {70, 36},
                                    eng::TextAnchor::MiddleRight);
    // The kit's script needs a text component to write to. It gets one of its own in a node of
    // zero size, apart from the visible label that gameplay keeps. The ammunition display below is
    // set up the same way.
    GameObject& display = ui.at(health, "HealthDisplay", {0, 0}, {0, 0}, {0, 0});
    auto& healthDisplay = display.addComponent<HealthText>();
    healthDisplay.guiTextComponent = &ui.text(display, "", 1);
    // 3: ammunition, written by the kit's ammunition display.
    GameObject& ammo = ui.at(bar, "Ammo", {0, 1}, {16, -62}, {170, 44});
    ui.panel(ammo);
    ui.image(ui.at(ammo, "Icon", {0, 0.5f}, {10, 0}, {28, 28}), "sprites/bullet", kAccent).raycastTarget = false;
    gameplay.ammoText = &ui.label(ammo, "AmmoText", "5 / 20", 24, {0.5f, 0.5f}, {16, 0}, {120, 40});
    ui.keyHint(ammo, "R", "X", true);  // reload
    GameObject& ammoDisplay = ui.at(ammo, "AmmoDisplay", {0, 0}, {0, 0}, {0, 0});
    ammoDisplay.addComponent<AmmoText>().guiTextComponent = &ui.text(ammoDisplay, "", 1);
    // 4: kept free, so the team counter stays child 5 as the level build expects.
    ui.at(bar, "Reserved", {0.5f, 1}, {0, -62}, {10, 10});
    // 5: the team counter, shown by TACTICAL levels only.
    GameObject& team = ui.at(bar, "TeamCounter", {0.5f, 1}, {-150, -62}, {190, 40}, false);
    ui.panel(team);
    ui.image(ui.at(team, "Icon", {0, 0.5f}, {8, 0}, {26, 26}), "sprites/star", kGood).raycastTarget = false;
    gameplay.alivePlayer = &ui.label(team, "AlivePlayer", "Player 0", 20, {0.5f, 0.5f}, {14, 0}, {120, 36});
    return bar;
}

// Builds both hand layouts and the settings object that knows them. The mirrored layout is a child
// of the default one's root, so one switch on the returned root shows or hides both.
GameObject& HudBuilder::touchControls(GameObject& hud, const HudLinks& links, std::vector<GameObject*>& breathButtons)
{
    // The group the mission shows and hides holds both layouts: its own controls
    // with the fire button on the left (the default), and "RightHanded", the
    // mirror image. The mission's settings panel shows the side "FireBtn" asks for.
    TouchControls left = buildTouchControls(geo_.scene(), hud, *links.player, links.weapons, true);
    TouchControls right = buildTouchControls(geo_.scene(), *left.root, *links.player, links.weapons, false, "RightHanded");
    // Only one side may show at a time, and the default is the layout with the fire button on the
    // left.
    right.root->setActive(false);
    // The breath button exists once in each layout. Both are passed on, so the gauge works
    // whichever side the player has chosen.
    breathButtons = {left.breath, right.breath};
    // Keyboard, mouse and pad have controls of their own: the touch ones show from the first touch.
    Ui::showFor(*left.root, true, false, false);

    GameObject& settingsObj = geo_.scene().createObject("Settings", &hud.transform());
    auto& settings = settingsObj.addComponent<settingScript>();
    // Lists the default layout's controls one by one, leaving out the mirrored root, which is a
    // child of the same object. Listing it would put the mirrored side into both lists, and hiding
    // the left controls would hide it as well. The loop runs after both layouts are built, so
    // later additions to the root are not listed.
    for (int i = 0; i < left.root->transform().childCount(); ++i)
        if (GameObject& child = left.root->transform().child(i)->gameObject(); &child != right.root)
            settings.LeftBtns.emplace_back(&child);
    settings.RightBtns.emplace_back(right.root);
    // Kept in a member for the end of build, when the pause dialog's mouse slider exists and can
    // be linked.
    settingsObject_ = &settingsObj;
    return *left.root;
}

// Creates the pause, X-vision and heal buttons in the top right corner. The lines that add badges
// and key hints find them as children 0, 1 and 2, so the order of creation must stay as it is.
GameObject& HudBuilder::missionButtons(GameObject& hud, const HudLinks& links, GameplayScript& gameplay)
{
    Ui ui(geo_.scene());
    GameObject& group = ui.stretch(hud, "MissionButtons");
    GameObject& d = *links.director;
    // Positions count from the right edge. Pause covers 16 to 72, X-vision 90 to 260 and heal 270
    // to 410, so widening one button means shifting those to its left. The caption is empty
    // because the icon is added separately, centred instead of at the left.
    ui.button(group, "PauseButton", "", {1, 1}, {-16, -12}, {56, 56}, d, "PauseButtonClicked", kPanelLight);
    ui.image(ui.at(group.transform().child(0)->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {30, 30}), "sprites/pause",
             kWhite)
        .raycastTarget = false;
    ui.button(group, "ScannerButton", "X-VISION", {1, 1}, {-90, -12}, {170, 56}, d, "ScannerButtonClicked", kGood,
              "sprites/scanner");
    // The stock badge hangs 6 units out over the button's top right corner, which keeps it clear
    // of the caption.
    GameObject& scannerStock = ui.at(group.transform().child(1)->gameObject(), "Stock", {1, 1}, {6, 6}, {28, 28});
    ui.image(scannerStock, "sprites/circle", kBad);
    gameplay.ScannerText = &ui.label(scannerStock, "Count", "3", 16, {0.5f, 0.5f}, {0, 0}, {28, 28});
    ui.button(group, "HealButton", "HEAL", {1, 1}, {-270, -12}, {140, 56}, d, "healButtonClicked", kBad,
              "sprites/healthkit");
    GameObject& healStock = ui.at(group.transform().child(2)->gameObject(), "Stock", {1, 1}, {6, 6}, {28, 28});
    ui.image(healStock, "sprites/circle", kGood);
    gameplay.HealText = &ui.label(healStock, "Count", "3", 16, {0.5f, 0.5f}, {0, 0}, {28, 28});
    ui.keyHint(group.transform().child(0)->gameObject(), "Esc", "START");
    ui.keyHint(group.transform().child(1)->gameObject(), "X", "Y");
    ui.keyHint(group.transform().child(2)->gameObject(), "H", "BACK");
    return group;
}

// Adds the breath gauge, the range finder, the wind display and the hold-over marks. Their scripts
// sit on the group, which stays active, while the panels they control start inactive, so a script
// can bring its own panel back.
void HudBuilder::scopeReadouts(GameObject& hud, const HudLinks& links, const std::vector<GameObject*>& breathButtons)
{
    // Inside the lens, below the reticle's arms, left and right of its post.
    Ui ui(geo_.scene());
    GameObject& group = ui.stretch(hud, "ScopeReadouts");
    GameObject& breath = ui.at(group, "BreathGauge", {0.5f, 0.5f}, {-150, -180}, {210, 50}, false);
    ui.panel(breath, Color(0.02f, 0.03f, 0.03f, 0.55f));
    auto& gauge = group.addComponent<BreathGauge>();
    gauge.gauge = &breath;
    gauge.caption = &ui.label(breath, "Caption", "BREATH", 15, {0.5f, 1}, {0, -3}, {200, 22},
                              eng::TextAnchor::MiddleCenter, kDim);
    GameObject& back = ui.at(breath, "BarBack", {0.5f, 0}, {0, 9}, {180, 10});
    ui.image(back, "sprites/rounded_small", Color(0, 0, 0, 0.6f), eng::ImageType::Sliced);
    GameObject& fill = ui.node(back, "Bar", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    // Takes its first colour from the gauge script, so the bar and the script's idea of ready
    // agree without a second constant.
    gauge.fill = &ui.image(fill, "sprites/white", gauge.readyColor, eng::ImageType::Filled);
    ui.keyHint(breath, "Shift", "L3");
    for (GameObject* b : breathButtons) gauge.holdButtons.emplace_back(b);

    // Mirrors the breath gauge about the centre of the screen: the gauge covers x -255 to -45 and
    // this panel 65 to 235, which leaves the reticle's post free between them.
    GameObject& range = ui.at(group, "RangeFinder", {0.5f, 0.5f}, {150, -180}, {170, 50}, false);
    ui.panel(range, Color(0.02f, 0.03f, 0.03f, 0.55f));
    auto& finder = group.addComponent<RangeFinder>();
    finder.panel = &range;
    ui.label(range, "Caption", "RANGE", 15, {0.5f, 1}, {0, -3}, {160, 22}, eng::TextAnchor::MiddleCenter, kDim);
    finder.rangeText = &ui.label(range, "Value", "--- m", 22, {0.5f, 0}, {0, 2}, {160, 28}, eng::TextAnchor::MiddleCenter,
                                 kAccent);

    // The wind, on the HUD whether scoped or not: bottom centre, clear of both touch layouts.
    GameObject& wind = ui.at(group, "Wind", {0.5f, 0}, {0, 10}, {170, 42}, false);
    ui.panel(wind);
    auto& indicator = group.addComponent<WindIndicator>();
    indicator.panel = &wind;
    ui.label(wind, "Caption", "WIND", 14, {0, 0.5f}, {10, 0}, {44, 30}, eng::TextAnchor::MiddleLeft, kDim);
    // The arrow is kept as an image so that the script can turn or tint it; the speed has a label
    // of its own on the right.
    indicator.arrow = &ui.image(ui.at(wind, "Arrow", {0, 0.5f}, {56, 0}, {28, 28}), "sprites/arrow", kWhite);
    indicator.arrow->raycastTarget = false;
    indicator.speedText = &ui.label(wind, "Speed", "CALM", 20, {1, 0.5f}, {-10, 0}, {80, 30},
                                    eng::TextAnchor::MiddleRight, kWhite);

    // The reticle's true marks on the rig's scope picture.
    if (links.scope)
        if (auto* picture = links.scope->getComponent<eng::ScreenOverlay>()) group.addComponent<HoldOverMarks>().scope = picture;
}

// The countdown panel for X-vision. It starts hidden, and gameplay gets three pointers: the panel
// to show, the bar to shorten and the seconds to write.
void HudBuilder::scanner(GameObject& hud, GameplayScript& gameplay)
{
    Ui ui(geo_.scene());
    GameObject& panel = ui.at(hud, "ScannerPanel", {0.5f, 1}, {0, -70}, {260, 56}, false);
    ui.panel(panel);
    ui.label(panel, "Title", "X-VISION", 16, {0, 1}, {12, -4}, {120, 20}, eng::TextAnchor::MiddleLeft, kGood);
    GameObject& back = ui.at(panel, "BarBack", {0, 0}, {12, 10}, {180, 14});
    ui.image(back, "sprites/rounded_small", Color(0, 0, 0, 0.6f), eng::ImageType::Sliced);
    GameObject& fill = ui.node(back, "Bar", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    gameplay.scannerBar = &ui.image(fill, "sprites/white", kGood, eng::ImageType::Filled);
    gameplay.ScannerCount = &ui.label(panel, "Seconds", "10", 26, {1, 0.5f}, {-12, 0}, {50, 40},
                                      eng::TextAnchor::MiddleRight);
    gameplay.CounterScannerObject = &panel;
}

// Prepares the two pictures shown on a hit. Gameplay has only to activate one; the clip attached
// to it takes care of hiding it again.
void HudBuilder::hitImages(GameObject& hud, GameplayScript& gameplay)
{
    Ui ui(geo_.scene());
    GameObject& head = ui.at(hud, "HeadshotImage", {0.5f, 0.5f}, {0, 120}, {420, 80}, false);
    ui.image(head, "sprites/gradient", Color(0.5f, 0.05f, 0.02f, 0.75f));
    ui.label(head, "Label", "HEADSHOT!", 46, {0.5f, 0.5f}, {0, 0}, {420, 80}, eng::TextAnchor::MiddleCenter, kAccent);
    ui.selfHiding(head, Clips::kHeadshotImage);
    gameplay.headshotimage = &head;
    GameObject& body = ui.at(hud, "BodyShotImage", {0.5f, 0.5f}, {0, 90}, {300, 50}, false);
    ui.image(body, "sprites/gradient", Color(0.1f, 0.1f, 0.1f, 0.6f));
    ui.label(body, "Label", "HIT", 30, {0.5f, 0.5f}, {0, 0}, {300, 50}, eng::TextAnchor::MiddleCenter, kWhite);
    ui.selfHiding(body, Clips::kBodyShotImage);
    gameplay.BodyShotimage = &body;
}

// Stores no pointer in any script, so the node's name and its position as first child are what
// other code has to find the panel by. The anchor stays active while the panel inside it starts
// hidden.
void HudBuilder::warning(GameObject& hud)
{
    Ui ui(geo_.scene());
    // The anchor "WarningText": its first child is the panel and carries the label.
    GameObject& anchor = ui.at(hud, "WarningText", {0.5f, 0.5f}, {0, -140}, {560, 70});
    GameObject& panel = ui.stretch(anchor, "WarningPanel", false);
    ui.panel(panel, Color(0.5f, 0.06f, 0.04f, 0.85f));
    ui.text(panel, "Kill marked targets only!", 28, eng::TextAnchor::MiddleCenter, kWhite);
    ui.selfHiding(panel, Clips::kWarningPanel);
}

// Builds the panel the mission opens with, so unlike the other dialogs it is created active. The
// manager gets the three texts it fills in, and gameplay gets the dialog itself.
void HudBuilder::briefing(GameObject& hud, const HudLinks& links, GameplayScript& gameplay,
                          SceneManagetScript& manager)
{
    Ui ui(geo_.scene());
    // The anchors span the left 42 % of the width and the full height. Subtracting 120 leaves 60
    // free above and below, so at 1280 x 720 the panel is about 538 x 600 and starts 24 from the
    // left edge.
    GameObject& dialog = ui.node(hud, "ObjectiveDialog", {0, 0}, {0.42f, 1}, {0, 0.5f}, {24, 0}, {0, -120});
    ui.panel(dialog);
    ui.image(ui.node(dialog, "Stripe", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 6}), "sprites/white", kAccent);
    ui.label(dialog, "Heading", "BRIEFING", 18, {0, 1}, {24, -20}, {300, 24}, eng::TextAnchor::MiddleLeft, kDim);
    manager.MissionText = &ui.label(dialog, "MissionText", "AWP", 44, {0, 1}, {24, -52}, {400, 52},
                                    eng::TextAnchor::MiddleLeft, kAccent);
    manager.leveltext = &ui.label(dialog, "LevelText", "Level: 1", 24, {0, 1}, {24, -106}, {400, 30},
                                  eng::TextAnchor::MiddleLeft, kWhite);
    // The text begins 150 below the panel's top and is 260 shorter than the panel, so 110 stay
    // free at the bottom. The OK button ends at 24 + 64 = 88 and fits into that strip. The width
    // leaves 24 on each side.
    GameObject& objective = ui.node(dialog, "ObjectiveText", {0, 0}, {1, 1}, {0.5f, 1}, {0, -150}, {-48, -260});
    manager.Objectivetext = &ui.text(objective, "", 26, eng::TextAnchor::UpperLeft, kWhite);
    manager.Objectivetext->lineSpacing = 1.15f;
    // The voice-over: the level build sets its clip and enables it.
    auto& voice = objective.addComponent<eng::AudioSource>();
    voice.spatialBlend = 0.0f;
    // The source is set to play on awake but is disabled just below, so nothing sounds until it is
    // enabled. With no spatial blend the voice is equally loud wherever the listener stands.
    voice.playOnAwake = true;
    voice.setEnabled(false);
    auto& typer = dialog.addComponent<TextTyper>();
    // Receives the StartBtnClick call of the OK button, and that of the tutorial's GOT IT button,
    // both of which target this dialog.
    dialog.addComponent<AnimationEventCall>();
    // The OK button, shown after the level's delay; it confirms through the panel's event call.
    eng::Button& ok = ui.button(dialog, "OkButton", "OK", {0.5f, 0}, {0, 24}, {220, 64}, dialog, "StartBtnClick");
    // Hidden until the typer, which gets the pointer on the next line, shows it. This keeps the
    // player from confirming before the delay has passed.
    ok.gameObject().setActive(false);
    typer.okbutton = &ok.gameObject();
    gameplay.ObjectiveDialog = &dialog;
}

// The full-screen shade is the dialog's root and the object gameplay switches; the visible box is
// its child. That is why the key bindings look for "Box/ResumeButton", so the two names must not
// change alone.
void HudBuilder::pauseDialog(GameObject& hud, const HudLinks& links, GameplayScript& gameplay,
                             SceneManagetScript& manager)
{
    Ui ui(geo_.scene());
    GameObject& d = *links.director;
    GameObject& dim = ui.stretch(hud, "PauseDialog", false);
    ui.image(dim, "sprites/white", Color(0, 0, 0, 0.55f));
    // Tall enough for both sensitivity rows to stand clear of HOME.
    GameObject& box = ui.at(dim, "Box", {0.5f, 0.5f}, {0, 0}, {460, 540});
    ui.panel(box);
    ui.label(box, "Title", "PAUSED", 44, {0.5f, 1}, {0, -40}, {400, 56}, eng::TextAnchor::MiddleCenter, kAccent);
    // The buttons are measured from the top of the box and the sliders from its bottom. HOME ends
    // 310 below the top, which is 230 above the bottom, and the mouse row reaches up to 188, so 42
    // units lie between them.
    ui.button(box, "ResumeButton", "RESUME", {0.5f, 1}, {0, -110}, {300, 64}, d, "ResumeButtonClicked", kAccent, "sprites/play");
    ui.button(box, "RestartButton", "RESTART", {0.5f, 1}, {0, -186}, {300, 56}, d, "RestartButtonClicked", kDim);
    ui.button(box, "HomeButton", "HOME", {0.5f, 1}, {0, -254}, {300, 56}, d, "HomeButtonClicked", kDim, "sprites/home");
    ui.label(box, "ZoomLabel", "SCOPE SENSITIVITY", 16, {0.5f, 0}, {-40, 84}, {300, 22}, eng::TextAnchor::MiddleLeft, kDim);
    manager.ZoomSliderValue = &ui.label(box, "ZoomValue", "0.5", 18, {0.5f, 0}, {150, 84}, {80, 22},
                                        eng::TextAnchor::MiddleRight, kWhite);
    GameObject& sliderObj = ui.at(box, "ZoomSensitivity", {0.5f, 0}, {0, 48}, {360, 28});
    ui.image(sliderObj, "sprites/rounded_small", Color(0, 0, 0, 0.6f), eng::ImageType::Sliced);
    auto& slider = sliderObj.addComponent<eng::Slider>();
    slider.minValue = 0.01f;  // the finest scope's default is 0.03
    slider.maxValue = 1.0f;
    GameObject& fillArea = ui.stretch(sliderObj, "Fill");
    ui.image(fillArea, "sprites/rounded_small", kAccent, eng::ImageType::Sliced).raycastTarget = false;
    GameObject& handle = ui.at(sliderObj, "Handle", {0, 0.5f}, {0, 0}, {34, 34});
    ui.image(handle, "sprites/circle", kWhite).raycastTarget = false;
    // The slider moves these two rectangles itself as its value changes, so the sizes given to
    // fill and handle are only their starting layout.
    slider.fillRect = fillArea.getComponent<eng::RectTransform>();
    slider.handleRect = handle.getComponent<eng::RectTransform>();
    // Reports to the director, while the manager keeps the slider and its value label. The mouse
    // slider below is wired differently, to the settings object.
    slider.onValueChanged.push_back(Ui::call(d, "ZoomSensitivity"));
    manager.ZoomSen = &slider;
    gameplay.PauseDialog = &dim;
    // The mouse's own sensitivity, for the players who use one, above the scope's.
    GameObject& mouseRow = ui.at(box, "MouseSensitivityRow", {0.5f, 0}, {0, 118}, {400, 70});
    // Applied to the row, so label, value and slider appear and vanish together. Touch and pad
    // players see an empty space there.
    Ui::showFor(mouseRow, false, true, false);
    ui.label(mouseRow, "MouseLabel", "MOUSE SENSITIVITY", 16, {0.5f, 1}, {-40, 0}, {300, 22}, eng::TextAnchor::MiddleLeft, kDim);
    eng::Text& mouseValue = ui.label(mouseRow, "MouseValue", "0.1", 18, {0.5f, 1}, {150, 0}, {80, 22},
                                     eng::TextAnchor::MiddleRight, kWhite);
    GameObject& mouseSliderObj = ui.at(mouseRow, "MouseSensitivity", {0.5f, 0}, {0, 0}, {360, 28});
    ui.image(mouseSliderObj, "sprites/rounded_small", Color(0, 0, 0, 0.6f), eng::ImageType::Sliced);
    auto& mouseSlider = mouseSliderObj.addComponent<eng::Slider>();
    mouseSlider.minValue = 0.02f;
    mouseSlider.maxValue = 0.5f;
    GameObject& mouseFill = ui.stretch(mouseSliderObj, "Fill");
    ui.image(mouseFill, "sprites/rounded_small", kAccent, eng::ImageType::Sliced).raycastTarget = false;
    GameObject& mouseHandle = ui.at(mouseSliderObj, "Handle", {0, 0.5f}, {0, 0}, {34, 34});
    ui.image(mouseHandle, "sprites/circle", kWhite).raycastTarget = false;
    mouseSlider.fillRect = mouseFill.getComponent<eng::RectTransform>();
    mouseSlider.handleRect = mouseHandle.getComponent<eng::RectTransform>();
    // No handler is attached here. Slider and label are kept in members, and build connects them
    // to the settings script after the other parts are made.
    pauseMouseSlider_ = &mouseSlider;
    pauseMouseValue_ = &mouseValue;
}

// Builds what follows the last shot: the two banners, the white flash, the failure and completion
// dialogs and the rating request. All start inactive. The tutorial script also receives the
// pointers and the buttons it handles while a new player is guided.
void HudBuilder::endOfMission(GameObject& hud, const HudLinks& links, GameplayScript& gameplay,
                              TutorialScript& tutorial)
{
    Ui ui(geo_.scene());
    GameObject& d = *links.director;
    // A strip across the full width, 120 high and centred 60 above the middle. The reference it
    // returns stays valid after the call because the scene owns the node.
    auto banner = [&](const char* name, const char* caption, const Color& color) -> GameObject& {
        GameObject& b = ui.node(hud, name, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 60}, {0, 120}, false);
        ui.image(b, "sprites/gradient", Color(0, 0, 0, 0.7f));
        ui.label(b, "Caption", caption, 64, {0.5f, 0.5f}, {0, 0}, {1000, 110}, eng::TextAnchor::MiddleCenter, color);
        return b;
    };
    gameplay.levelFailedImage = &banner("LevelFailedImage", "MISSION FAILED", kBad);
    gameplay.levelCompleteImage = &banner("LevelCompleteImage", "MISSION COMPLETE", kGood);

    GameObject& flash = ui.stretch(hud, "ImageEffect", false);
    ui.image(flash, "sprites/white", Color(1, 1, 1, 0.85f));
    // The flash is created before the dialogs, so it draws beneath them if both are visible.
    flash.addComponent<eng::Animation>().clip.path = Clips::kEndFlash;
    flash.addComponent<AnimationEventCall>();
    gameplay.ImageEffect = &flash;

    // Hangs an arrow 2 units below a button, 44 high, and appends it to the tutorial's list. The
    // calls fix the order of that list: first RESTART on failure, then NEXT on completion.
    auto pointer = [&](GameObject& button) {
        GameObject& p = ui.at(button, "TutorialPointer", {0.5f, 0}, {0, -46}, {44, 44}, false);
        ui.image(p, "sprites/arrow_up", kAccent);
        tutorial.TutorialDiaBtns.emplace_back(&p);
    };

    // Failure: child 0 the title, child 1 the reason, then the buttons and the energy panel.
    GameObject& failDialog = ui.at(hud, "GameFailDialog", {0.5f, 0.5f}, {0, 0}, {560, 470}, false);
    ui.panel(failDialog);
    // Title and reason must be created first, in this order, since they are addressed by child
    // position.
    ui.label(failDialog, "Title", "MISSION FAILED", 44, {0.5f, 1}, {0, -44}, {520, 56}, eng::TextAnchor::MiddleCenter, kBad);
    ui.label(failDialog, "Reason", "You were Killed", 28, {0.5f, 1}, {0, -110}, {520, 44}, eng::TextAnchor::MiddleCenter, kWhite);
    eng::Button& failRestart = ui.button(failDialog, "RestartButton", "RESTART", {0.5f, 0}, {-130, 150}, {230, 64}, d,
                                         "RestartButtonClicked", kAccent);
    ui.button(failDialog, "HomeButton", "HOME", {0.5f, 0}, {130, 150}, {230, 64}, d, "HomeButtonClicked", kDim,
              "sprites/home");
    pointer(failRestart.gameObject());
    // The top-up captions need 180-wide buttons to stay on one line.
    GameObject& energy = ui.at(failDialog, "RefilEnergy", {0.5f, 0}, {0, 26}, {520, 90});
    ui.panel(energy, kPanelLight);
    ui.image(ui.at(energy, "EnergyIcon", {0, 0.5f}, {12, 0}, {44, 44}), "sprites/energy", kAccent);
    ui.label(energy, "EnergyLabel", "12/12", 24, {0, 0.5f}, {62, 0}, {76, 44}, eng::TextAnchor::MiddleLeft, kWhite);
    // The panel is 520 wide. The video button covers 330 to 510 and this one 140 to 320, and the
    // energy label ends at 138, so neither the buttons nor the label can grow without moving the
    // others.
    ui.button(energy, "BuyEnergy", "+2  20 GOLD", {1, 0.5f}, {-200, 0}, {180, 52}, d, "BuyEnergy", kAccent, "sprites/gold");
    videoOffer(ui.button(energy, "VideoEnergy", "+5  VIDEO", {1, 0.5f}, {-10, 0}, {180, 52}, d, "VideoButtonClicked",
                         kGood, "sprites/play"));
    gameplay.GameFailDialog = &failDialog;
    gameplay.RefilEnergy = &energy;

    // Completion: the tally rows count up one after the other.
    GameObject& done = ui.at(hud, "GameCompleteDialog", {0.5f, 0.5f}, {0, 0}, {600, 560}, false);
    ui.panel(done);
    ui.label(done, "Title", "MISSION COMPLETE", 44, {0.5f, 1}, {0, -44}, {560, 56}, eng::TextAnchor::MiddleCenter, kGood);
    // Describes one line of the tally. The last member is the address of the gameplay field that
    // is to receive the row's text, which lets a single loop create the rows and wire them.
    struct Row {
        const char* name;
        const char* caption;
        const char* icon;
        const char* initial;
        eng::Ref<eng::Text>* field;
    };
    const Row rows[] = {{"TotalKill", "KILLS", "sprites/target", "0", &gameplay.TotalKill},
                        {"HeadShot", "HEADSHOTS", "sprites/star", "0", &gameplay.HeadShot},
                        {"Accuracy", "ACCURACY", "sprites/scope", "0 %", &gameplay.Accuracy},
                        {"RewardGoldText", "GOLD", "sprites/gold", "0", &gameplay.RewardGoldText},
                        {"RewardCashText", "CASH", "sprites/cash", "0", &gameplay.RewardCashText}};
    // Rows are 48 high at a step of 56, which leaves 8 between them. The fifth ends 382 below the
    // top, and NEXT begins at 392 in a box 560 high, so a sixth row would need a taller dialog.
    float y = -110.0f;
    for (const Row& r : rows) {
        // The row gets the suffix "Row" so that its name differs from that of the text inside it.
        GameObject& row = ui.at(done, std::string(r.name) + "Row", {0.5f, 1}, {0, y}, {500, 48});
        ui.panel(row, kPanelLight);
        ui.image(ui.at(row, "Icon", {0, 0.5f}, {10, 0}, {34, 34}), r.icon, kAccent);
        ui.label(row, "Caption", r.caption, 22, {0, 0.5f}, {56, 0}, {220, 40}, eng::TextAnchor::MiddleLeft, kDim);
        *r.field = &ui.label(row, r.name, r.initial, 28, {1, 0.5f}, {-16, 0}, {200, 40}, eng::TextAnchor::MiddleRight);
        y -= 56.0f;
    }
    // Larger than its neighbours and the one with the tutorial's pointer. RESTART and HOME go into
    // the tutorial's list further down; this button is deliberately not among them.
    eng::Button& next = ui.button(done, "NextButton", "NEXT", {0.5f, 0}, {0, 104}, {240, 64}, d, "NextButtonClicked",
                                  kAccent, "sprites/arrow");
    eng::Button& again = ui.button(done, "RestartButton", "RESTART", {0.5f, 0}, {-200, 104}, {150, 56}, d,
                                   "RestartButtonClicked", kDim);
    eng::Button& home = ui.button(done, "HomeButton", "HOME", {0.5f, 0}, {200, 104}, {150, 56}, d, "HomeButtonClicked",
                                  kDim, "sprites/home");
    pointer(next.gameObject());
    // A finished level refunds its energy; the same top-up buttons as on the failure dialog.
    GameObject& refund = ui.at(done, "EnergyPanel", {0.5f, 0}, {0, 22}, {560, 64});
    ui.panel(refund, kPanelLight);
    ui.image(ui.at(refund, "EnergyIcon", {0, 0.5f}, {12, 0}, {40, 40}), "sprites/energy", kAccent);
    ui.label(refund, "Refund", "ENERGY +1", 20, {0, 0.5f}, {56, 0}, {120, 40}, eng::TextAnchor::MiddleLeft, kWhite);
    ui.button(refund, "BuyEnergy", "+2  20 GOLD", {1, 0.5f}, {-196, 0}, {180, 48}, d, "BuyEnergy", kAccent, "sprites/gold");
    videoOffer(ui.button(refund, "VideoEnergy", "+5  VIDEO", {1, 0.5f}, {-8, 0}, {180, 48}, d, "VideoButtonClicked",
                         kGood, "sprites/play"));
    gameplay.GameCompleteDialog = &done;
    // Next stays live: it is the button the pointer asks a new player to press, and pressing it
    // is what ends the dialog-button tutorial. The failure dialog's buttons stay live too: a
    // new player who loses the first level retries or goes home, and the tutorial waits for
    // the next win.
    for (eng::Button* b : {&again, &home}) tutorial.DiaBtns.emplace_back(b);

    // The rating request (never opened by the mission scene itself).
    GameObject& rate = ui.at(hud, "RateUsDialog", {0.5f, 0.5f}, {0, 0}, {520, 300}, false);
    ui.panel(rate);
    // Brings the diableThis method that LATER calls on the dialog itself. RATE US goes to the
    // director instead.
    rate.addComponent<disableimage>();
    ui.label(rate, "Title", "Enjoying Tessmoor Sniper?", 32, {0.5f, 1}, {0, -56}, {480, 50});
    for (int i = 0; i < 5; ++i)
        ui.image(ui.at(rate, "Star" + std::to_string(i), {0.5f, 0.5f}, {-120.0f + float(i) * 60.0f, 10}, {50, 50}),
                 "sprites/star", kAccent);
    ui.button(rate, "RateButton", "RATE US", {0.5f, 0}, {-110, 40}, {190, 60}, d, "LikeBtnClicked", kAccent);
    ui.button(rate, "LaterButton", "LATER", {0.5f, 0}, {110, 40}, {190, 60}, rate, "diableThis", kDim);
    gameplay.RateUsDialog = &rate;
}

// Makes small message boxes that close themselves: OK calls diableThis on the box's own component,
// so the director is not involved. Both start hidden, and gameplay activates the one it needs.
void HudBuilder::notices(GameObject& hud, const HudLinks& links, GameplayScript& gameplay)
{
    Ui ui(geo_.scene());
    auto notice = [&](const char* name, const char* message, const char* icon, const Color& color) -> GameObject& {
        GameObject& n = ui.at(hud, name, {0.5f, 0.5f}, {0, 0}, {440, 200}, false);
        ui.panel(n);
        n.addComponent<disableimage>();
        ui.image(ui.at(n, "Icon", {0.5f, 1}, {0, -20}, {56, 56}), icon, color);
        ui.label(n, "Message", message, 28, {0.5f, 0.5f}, {0, -4}, {400, 40});
        ui.button(n, "OkButton", "OK", {0.5f, 0}, {0, 18}, {160, 52}, n, "diableThis", kAccent);
        return n;
    };
    gameplay.NotEnoughCash = &notice("NotEnoughCash", "Not enough gold!", "sprites/gold", kBad);
    gameplay.collected = &notice("Collected", "Energy collected!", "sprites/energy", kGood);
}

// Creates seven pages under one hidden root and gives the root to the tutorial script. The
// briefing dialog is needed because the last page's button also confirms the briefing.
void HudBuilder::tutorial(GameObject& hud, GameObject& briefingDialog, TutorialScript& script)
{
    Ui ui(geo_.scene());
    // The pages by child position: 0 and 6 belong to the menu's tutorial and stay
    // empty here; 2 is the first in-mission page, which 3 replaces after 10 s.
    GameObject& root = ui.stretch(hud, "Tutorial", false);
    auto& shade = ui.image(root, "sprites/white", Color(0, 0, 0, 0.35f));
    // The image is on the root but does not draw, so the view stays undimmed until a script
    // enables it.
    shade.setEnabled(false);
    auto page = [&](int index, const char* title, const char* body, bool active) -> GameObject& {
        // At the right edge, beside the briefing on the left 42 % of the screen: both read at once.
        GameObject& p = ui.at(root, "Page" + std::to_string(index), {1, 0.5f}, {-24, 40}, {580, 260}, active);
        ui.panel(p);
        ui.label(p, "Title", title, 34, {0.5f, 1}, {0, -34}, {540, 44}, eng::TextAnchor::MiddleCenter, kAccent);
        // The body starts 86 below the page's top and is 136 shorter than the page: 124 high on a
        // page of 260, with 24 free on each side. The node's name matters, as the wording helper
        // looks it up.
        GameObject& b = ui.node(p, "Body", {0, 0}, {1, 1}, {0.5f, 1}, {0, -86}, {-48, -136});
        ui.text(b, body, 22, eng::TextAnchor::UpperCenter, kWhite);
        return p;
    };
    // The pages name touch gestures; keyboard, mouse and pad players read their own controls.
    auto wording = [](GameObject& p, const char* keyboardMouse, const char* pad) {
        // Relies on the "Body" node that page has just made; the result of find is not tested. The
        // Text keeps the touch wording, and this component holds the two alternatives.
        auto& w = p.transform().find("Body")->gameObject().addComponent<eng::TextForInput>();
        w.keyboardMouse = keyboardMouse;
        w.pad = pad;
    };
    // Child i has to be page i, so unused numbers still get an empty, inactive node. Nothing else
    // may be added to the root before or between the pages; desktopKeys takes child 3 as the page
    // with the GOT IT button.
    for (int i = 0; i < 7; ++i) {
        if (i == 2) {
            // Page 2 is active in itself, so it appears as soon as the root is shown, while page 3
            // waits until it is switched on.
            GameObject& p = page(2, "TAKE AIM",
                                 "Drag the right side of the screen to look around.\nFind the targets marked in red.", true);
            wording(p, "Move the mouse to look around.\nFind the targets marked in red.",
                    "Use the right stick to look around.\nFind the targets marked in red.");
        } else if (i == 3) {
            GameObject& p = page(3, "ZOOM AND FIRE",
                                 "Hold ZOOM to look through the scope, then press FIRE.\nA head shot counts double on the tally.",
                                 false);
            wording(p,
                    "Hold the right mouse button to look through the scope, then click to fire.\n"
                    "A head shot counts double on the tally.",
                    "Hold LT to look through the scope, then pull RT to fire.\nA head shot counts double on the tally.");
            eng::Button& gotIt = ui.button(p, "GotItButton", "GOT IT", {0.5f, 0}, {0, 22}, {220, 60}, hud,
                                           "TutorialEndClick", kAccent);
            // Ending the tutorial first lets the briefing's confirmation show the controls.
            gotIt.onClick.push_back(Ui::call(briefingDialog, "StartBtnClick"));
        } else {
            ui.stretch(root, "Page" + std::to_string(i), false);
        }
    }
    script.TuTorial = &root;
}

// Created after the dialogs and the tutorial, so its opaque background covers them. The tip and
// the percentage are placeholders that gameplay can replace through the stored pointers.
void HudBuilder::loading(GameObject& hud, GameplayScript& gameplay)
{
    Ui ui(geo_.scene());
    GameObject& screen = ui.stretch(hud, "Loading", false);
    ui.image(screen, "sprites/white", Color(0.03f, 0.04f, 0.05f, 1));
    ui.label(screen, "Title", "TESSMOOR SNIPER", 56, {0.5f, 0.5f}, {0, 120}, {900, 80}, eng::TextAnchor::MiddleCenter, kAccent);
    GameObject& back = ui.at(screen, "BarBack", {0.5f, 0}, {0, 150}, {760, 22});
    ui.image(back, "sprites/rounded_small", Color(1, 1, 1, 0.15f), eng::ImageType::Sliced);
    GameObject& fill = ui.node(back, "Bar", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto& bar = ui.image(fill, "sprites/white", kAccent, eng::ImageType::Filled);
    // Starts empty, so the first frame does not show a full bar before any progress is reported.
    bar.fillAmount = 0.0f;
    gameplay.LoadingSliderImage = &bar;
    gameplay.LoadingText = &ui.label(screen, "Percent", "0 %", 24, {0.5f, 0}, {0, 190}, {200, 32});
    gameplay.LoadingDatatext = &ui.label(screen, "Tip", "Tip: Upgrade Magazine for reducing reload time.", 24,
                                         {0.5f, 0}, {0, 90}, {1000, 40}, eng::TextAnchor::MiddleCenter, kDim);
    gameplay.Loading = &screen;
}

// Gives keyboard and pad the same actions as the buttons on the screen. For each dialog it records
// the button to press on submit and the one to press on cancel, so keys and clicks end in the same
// handlers.
void HudBuilder::desktopKeys(const HudLinks& links, GameplayScript& gameplay, TutorialScript& tutorial)
{
    GameObject& d = *links.director;
    d.addComponent<MouseCapture>().gameplay = &gameplay;
    auto& keys = d.addComponent<MissionKeys>();
    keys.gameplay = &gameplay;
    // Returns null for a missing dialog, an unknown path or a node without a Button. A misspelt
    // path is therefore silent: the dialog is still listed, but that key has no button to press.
    auto button = [](GameObject* dialog, const char* path) -> eng::Button* {
        eng::Transform* t = dialog ? dialog->transform().find(path) : nullptr;
        return t ? t->gameObject().getComponent<eng::Button>() : nullptr;
    };
    // The blocking flag is set for the loading screen alone, which has no buttons of its own to
    // offer.
    auto add = [&](GameObject* dialog, eng::Button* submit, eng::Button* cancel, bool blocking = false) {
        DialogKeySet set;
        set.dialog = dialog;
        set.submit = submit;
        set.cancel = cancel;
        set.blocking = blocking;
        keys.dialogs.push_back(set);
    };
    // Front to back, as they draw.
    add(gameplay.Loading.get(), nullptr, nullptr, true);
    // With a single button on the notice, submit and cancel both press OK.
    for (GameObject* notice : {gameplay.NotEnoughCash.get(), gameplay.collected.get()})
        add(notice, button(notice, "OkButton"), button(notice, "OkButton"));
    add(gameplay.RateUsDialog.get(), button(gameplay.RateUsDialog.get(), "RateButton"),
        button(gameplay.RateUsDialog.get(), "LaterButton"));
    GameObject* page3 = tutorial.TuTorial ? &tutorial.TuTorial->transform().child(3)->gameObject() : nullptr;
    // Has no cancel button, so the page is left by GOT IT. It is listed before the briefing, which
    // can be open at the same time and lies behind it.
    add(page3, button(page3, "GotItButton"), nullptr);
    // Cancel resumes as well, so backing out of the pause dialog returns to the game and never
    // leaves the mission.
    add(gameplay.PauseDialog.get(), button(gameplay.PauseDialog.get(), "Box/ResumeButton"),
        button(gameplay.PauseDialog.get(), "Box/ResumeButton"));
    // Here submit and cancel differ: submit tries the level again and cancel goes home. The
    // completion dialog below follows the same pattern with NEXT.
    add(gameplay.GameFailDialog.get(), button(gameplay.GameFailDialog.get(), "RestartButton"),
        button(gameplay.GameFailDialog.get(), "HomeButton"));
    add(gameplay.GameCompleteDialog.get(), button(gameplay.GameCompleteDialog.get(), "NextButton"),
        button(gameplay.GameCompleteDialog.get(), "HomeButton"));
    add(gameplay.ObjectiveDialog.get(), button(gameplay.ObjectiveDialog.get(), "OkButton"), nullptr);
}

// Makes one source for each sound under a common group. None plays by itself or has a position in
// the world; gameplay starts them through the pointers stored here.
void HudBuilder::sounds(GameObject& hud, GameplayScript& gameplay)
{
    GameObject& group = geo_.scene().createObject("Sounds", &hud.transform());
    auto source = [&](const char* name, const char* clip, bool loop, float volume) -> eng::AudioSource& {
        GameObject& go = geo_.scene().createObject(name, &group.transform());
        auto& a = go.addComponent<eng::AudioSource>();
        a.clip.path = clip;
        a.loop = loop;
        a.volume = volume;
        a.spatialBlend = 0.0f;
        a.playOnAwake = false;
        return a;
    };
    gameplay.headshotSound = &source("Headshot", "audio/headshot_sting.ogg", false, 1.0f);
    gameplay.click = &source("Click", "audio/ui_click.ogg", false, 0.8f);
    // Loops at less than half volume so that it stays behind the effects. Its pointer must be set
    // before the typer receives it below.
    gameplay.music = &source("Music", "audio/mission_music.ogg", true, 0.45f);
    gameplay.complete = &source("Complete", "audio/win_jingle.ogg", false, 1.0f);
    gameplay.fail = &source("Fail", "audio/lose_jingle.ogg", false, 1.0f);
    // Loops, unlike the other effects, so it sounds until it is stopped.
    gameplay.Type = &source("Type", "audio/coin_tick.ogg", true, 0.7f);
    // The briefing's typer gets the music source too. This works because the briefing was built
    // earlier; without the dialog or its typer the step is skipped.
    if (auto* typer = gameplay.ObjectiveDialog ? gameplay.ObjectiveDialog->getComponent<TextTyper>() : nullptr)
        typer->MusicBg = gameplay.music;
}
