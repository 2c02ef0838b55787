/*
 * Connects the settings buttons and sliders to the preferences and to the objects that obey them.
 * A press goes through one handler, which plays the click, stores the value, applies it and sets a
 * pair of markers; a slider handler reads its slider instead and plays no click. At start the
 * stored values are sent through the same handlers or their apply helpers, so a newly loaded scene
 * takes them on. From then on update keeps the full screen and overlay markers in step with the
 * real state.
 */
#include "game/settings/settingScript.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Platform.h"
#include "game/controls/InputControl.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/menus/MenuUtil.h"
#include "game/progress/ProgressKeys.h"
#include "game/settings/DisplaySettings.h"
#include "game/settings/FrameTimeOverlay.h"

// Shows exactly one of the two markers; in the on/off pairs the first stands for value 0, so
// callers pass value == 0.
void settingScript::pair(const eng::Ref<eng::GameObject>& first, const eng::Ref<eng::GameObject>& second, bool firstOn)
{
    MenuUtil::show(first, firstOn);
    MenuUtil::show(second, !firstOn);
}

void settingScript::clickSound()
{
    MenuUtil::playClick(*this, click);
}

void settingScript::start()
{
    const eng::PrefStore& p = MenuUtil::prefs(*this);
    // These are the button handlers themselves, so each call also plays the click and writes back
    // the value just read. Click comes first, so the later ones already play through a source that
    // is enabled or disabled as stored.
    Click(Keys::clickSound.get(p));
    Music(Keys::Music.get(p));
    Graphics(Keys::Graphics.get(p));
    Shadow(Keys::Shadow.get(p));
    DynamicResolution(Keys::DynamicResolution.get(p));
    FireBtnPosition(Keys::FireBtn.get(p));
    // Uses the same key as the line above, but also shows the controls of the chosen side.
    FireGameplayPosition(Keys::FireBtn.get(p));

    float value = Keys::Camra.get(p);
    if (cmraSen) {
        // Set without notifying, so that Sensitivity is not run and nothing is stored. The value
        // is then read back, so the label and the look use what the slider really holds.
        cmraSen->setValueWithoutNotify(value);
        value = cmraSen->value();
    }
    MenuUtil::setText(SliderValue, sensitivityText(value));
    applyLook(value);

    // The desktop's settings; the window and the overlay are already as the game started them.
    float mouse = Keys::MouseSensitivity.get(p);
    if (mouseSen) {
        mouseSen->setValueWithoutNotify(mouse);
        mouse = mouseSen->value();
    }
    MenuUtil::setText(MouseSliderValue, sensitivityText(mouse));
    applyMouse(mouse);
    applyInvertLook(Keys::InvertLook.get(p));
    applyZoomMode(Keys::ZoomMode.get(p));
    showWindowAndOverlay();
    showMarksmanship();
}

void settingScript::update() { showWindowAndOverlay(); }

// Reads the platform and the overlay themselves and not the stored keys, so a change made
// elsewhere shows on the next frame. If either is missing, its markers stay as they are.
void settingScript::showWindowAndOverlay()
{
    if (const auto* platform = engine().system<eng::Platform>()) pair(fsOn, fsOff, platform->fullscreen());
    if (const auto* o = overlay(false)) pair(ftOn, ftOff, o->shown());
}

FrameTimeOverlay* settingScript::overlay(bool search)
{
    // The game makes the overlay before any scene, so one search per panel
    // finds it; a press of the panel's own buttons looks again.
    if (!overlay_ && (search || !overlaySought_)) {
        overlay_ = engine().findObjectOfType<FrameTimeOverlay>();
        // Set even when nothing was found, so a scene without an overlay costs one search and not
        // one each frame.
        overlaySought_ = true;
    }
    return overlay_.get();
}

// Each handler plays the click by the stored setting before it stores its own
// value, so turning clicks off starts a click the disabled source cuts off.
void settingScript::Click(int value)
{
    clickSound();
    Keys::clickSound.set(MenuUtil::prefs(*this), value);
    // Any value but 0 or 1 is stored yet changes neither the source nor the markers. The other
    // handlers that store first follow the same rule.
    if (value != 0 && value != 1) return;
    if (click) click->setEnabled(value == 0);
    pair(mOn, mOff, value == 0);
}

void settingScript::Music(int value)
{
    clickSound();
    Keys::Music.set(MenuUtil::prefs(*this), value);
    if (value != 0 && value != 1) return;
    // Both music sources follow the one setting; either may be absent from a given scene.
    if (music) music->setEnabled(value == 0);
    if (musicSelection) musicSelection->setEnabled(value == 0);
    pair(bmOn, bmOff, value == 0);
}

void settingScript::Graphics(int value)
{
    clickSound();
    Keys::Graphics.set(MenuUtil::prefs(*this), value);
    if (value != 0 && value != 1) return;
    // Here 0 means low, so the first marker is gLow.
    pair(gLow, gHigh, value == 0);
    if (auto* platform = engine().system<eng::Platform>()) DisplaySettings::applyGraphics(platform->quality(), value);
}

void settingScript::Shadow(int value)
{
    clickSound();
    Keys::Shadow.set(MenuUtil::prefs(*this), value);
    if (value != 0 && value != 1) return;
    pair(sOn, sOff, value == 0);
    if (auto* platform = engine().system<eng::Platform>()) DisplaySettings::applyShadow(platform->quality(), value);
}

void settingScript::DynamicResolution(int value)
{
    clickSound();
    Keys::DynamicResolution.set(MenuUtil::prefs(*this), value);
    if (value != 0 && value != 1) return;
    pair(rOn, rOff, value == 0);
    if (auto* platform = engine().system<eng::Platform>())
        DisplaySettings::applyDynamicResolution(platform->quality(), value);
}

// Only the markers change here; FireGameplayPosition is the handler that also switches the
// controls on screen.
void settingScript::FireBtnPosition(int value)
{
    clickSound();
    Keys::FireBtn.set(MenuUtil::prefs(*this), value);
    if (value != 0 && value != 1) return;
    pair(fLeft, fRight, value == 0);
}

void settingScript::FireGameplayPosition(int value)
{
    clickSound();
    Keys::FireBtn.set(MenuUtil::prefs(*this), value);
    if (value != 0 && value != 1) return;
    pair(fLeft, fRight, value == 0);
    // The side not chosen is hidden first, so an object listed on both sides ends up shown. With
    // 0, RightBtns go and LeftBtns appear.
    MenuUtil::showAll(value == 0 ? RightBtns : LeftBtns, false);
    MenuUtil::showAll(value == 0 ? LeftBtns : RightBtns, true);
}

// Takes no value, unlike the button handlers: it reads the slider, then stores, shows and applies
// that same number.
void settingScript::Sensitivity()
{
    if (!cmraSen) return;
    const float value = cmraSen->value();
    Keys::Camra.set(MenuUtil::prefs(*this), value);
    MenuUtil::setText(SliderValue, sensitivityText(value));
    applyLook(value);
}

void settingScript::FullScreen(int value)
{
    clickSound();
    Keys::FullScreen.set(MenuUtil::prefs(*this), value);
    if (value != 0 && value != 1) return;
    if (auto* platform = engine().system<eng::Platform>()) platform->setFullscreen(value == 0);
    // Gives the button an immediate answer; update then sets the pair again from the platform's
    // own state, which has the last word.
    pair(fsOn, fsOff, value == 0);
}

void settingScript::MouseSensitivity()
{
    if (!mouseSen) return;
    const float value = mouseSen->value();
    Keys::MouseSensitivity.set(MenuUtil::prefs(*this), value);
    MenuUtil::setText(MouseSliderValue, sensitivityText(value));
    applyMouse(value);
}

void settingScript::InvertLook(int value)
{
    clickSound();
    Keys::InvertLook.set(MenuUtil::prefs(*this), value);
    applyInvertLook(value);
}

void settingScript::ZoomMode(int value)
{
    clickSound();
    Keys::ZoomMode.set(MenuUtil::prefs(*this), value);
    applyZoomMode(value);
}

void settingScript::FrameTime(int value)
{
    clickSound();
    Keys::FrameTime.set(MenuUtil::prefs(*this), value);
    if (value != 0 && value != 1) return;
    // Searches again if no overlay is held, since the single search made for update may have come
    // too early.
    if (auto* o = overlay(true)) o->setShown(value == 0);
    pair(ftOn, ftOff, value == 0);
}

void settingScript::Marksmanship(int value)
{
    clickSound();
    eng::PrefStore& p = MenuUtil::prefs(*this);
    // Checked before storing, unlike most handlers above, so a bad value never reaches the
    // preferences from here. The two kill camera handlers do the same.
    if (value != Keys::kArcade && value != Keys::kRealistic) return;
    Keys::Marksmanship.set(p, value);
    // -1 lies outside the 0 and 1 that KillCamera accepts, so it can mark that no separate choice
    // has been made.
    Keys::KillCamera.set(p, -1);
    showMarksmanship();
}

void settingScript::KillCamera(int value)
{
    clickSound();
    if (value != 0 && value != 1) return;
    Keys::KillCamera.set(MenuUtil::prefs(*this), value);
    showMarksmanship();
}

void settingScript::KillCamHeadshot(int value)
{
    clickSound();
    if (value != 0 && value != 1) return;
    Keys::KillCamHeadshot.set(MenuUtil::prefs(*this), value);
    showMarksmanship();
}

// Works from the stored keys and takes no arguments, so callers must store first. All three pairs
// are refreshed together because a new marksmanship can also change whether the kill camera is on.
void settingScript::showMarksmanship()
{
    const eng::PrefStore& p = MenuUtil::prefs(*this);
    pair(maArcade, maRealistic, Keys::Marksmanship.get(p) == Keys::kArcade);
    pair(kcOn, kcOff, Keys::killCameraOn(p));
    pair(khOn, khOff, Keys::KillCamHeadshot.get(p) == 0);
}

// Where the scene has no SmoothMouseLook the value simply stays stored, and the next panel to
// start applies it. The other apply helpers treat a missing target alike.
void settingScript::applyMouse(float value)
{
    if (auto* look = engine().findObjectOfType<SmoothMouseLook>()) look->mouseSensitivity = value;
}

void settingScript::applyInvertLook(int value)
{
    // Checked here as well as being called from the handler, because start passes the stored value
    // straight in.
    if (value != 0 && value != 1) return;
    pair(ivOn, ivOff, value == 0);
    if (auto* controls = engine().findObjectOfType<InputControl>()) controls->invertLook = value == 0;
}

void settingScript::applyZoomMode(int value)
{
    if (value != 0 && value != 1) return;
    // 0 zooms while held and 1 toggles, so the marker tests for 0 and the flag below for 1.
    pair(zHold, zToggle, value == 0);
    if (auto* controls = engine().findObjectOfType<InputControl>()) controls->zoomToggle = value == 1;
}

void settingScript::applyLook(float value)
{
    if (auto* look = engine().findObjectOfType<SmoothMouseLook>()) look->sensitivity = value;
}

std::string settingScript::sensitivityText(float value)
{
    return eng::FormatFloat(eng::RoundHalfEvenTo(value, 2));
}

void settingScript::reflect(eng::Reflector& r)
{
    // overlay_ and overlaySought_ are left out: they are a cache filled while the panel runs.
    Base::reflect(r);
    r.field("RightBtns", RightBtns);
    r.field("LeftBtns", LeftBtns);
    r.field("click", click);
    r.field("music", music);
    r.field("musicSelection", musicSelection);
    r.field("cmraSen", cmraSen);
    r.field("SliderValue", SliderValue);
    r.field("mOn", mOn);
    r.field("mOff", mOff);
    r.field("bmOn", bmOn);
    r.field("bmOff", bmOff);
    r.field("gLow", gLow);
    r.field("gHigh", gHigh);
    r.field("sOn", sOn);
    r.field("sOff", sOff);
    r.field("rOn", rOn);
    r.field("rOff", rOff);
    r.field("fLeft", fLeft);
    r.field("fRight", fRight);
    r.field("mouseSen", mouseSen);
    r.field("MouseSliderValue", MouseSliderValue);
    r.field("fsOn", fsOn);
    r.field("fsOff", fsOff);
    r.field("ivOn", ivOn);
    r.field("ivOff", ivOff);
    r.field("zHold", zHold);
    r.field("zToggle", zToggle);
    r.field("ftOn", ftOn);
    r.field("ftOff", ftOff);
    r.field("maArcade", maArcade);
    r.field("maRealistic", maRealistic);
    r.field("kcOn", kcOn);
    r.field("kcOff", kcOff);
    r.field("khOn", khOn);
    r.field("khOff", khOff);
}

void settingScript::registerMethods(eng::MethodTable<settingScript>& m)
{
    // Binds the handlers to the names they are called by. The apply helpers are not bound, as they
    // would change the game without storing the choice.
    m.add("Click", &settingScript::Click)
        .add("Music", &settingScript::Music)
        .add("Graphics", &settingScript::Graphics)
        .add("Shadow", &settingScript::Shadow)
        .add("DynamicResolution", &settingScript::DynamicResolution)
        .add("FireBtnPosition", &settingScript::FireBtnPosition)
        .add("FireGameplayPosition", &settingScript::FireGameplayPosition)
        .add("Sensitivity", &settingScript::Sensitivity)
        .add("FullScreen", &settingScript::FullScreen)
        .add("MouseSensitivity", &settingScript::MouseSensitivity)
        .add("InvertLook", &settingScript::InvertLook)
        .add("ZoomMode", &settingScript::ZoomMode)
        .add("FrameTime", &settingScript::FrameTime)
        .add("Marksmanship", &settingScript::Marksmanship)
        .add("KillCamera", &settingScript::KillCamera)
        .add("KillCamHeadshot", &settingScript::KillCamHeadshot)
        .add("clickSound", &settingScript::clickSound);
}
