#pragma once
// The settings panel of the menu and of the mission: click sound, music,
// graphics level, shadows, dynamic resolution, the fire button's side and
// the look sensitivity, and the desktop's full screen, mouse sensitivity,
// invert look, zoom held or toggled and the frame-time overlay; the
// marksmanship (arcade or realistic) and the kill camera.
// Each on/off pair of buttons calls one handler with 0 (on, left, low) or 1;
// the handler stores the value, applies it and switches the panel's markers.
// The panel re-applies every stored setting when it starts.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class FrameTimeOverlay;

class settingScript : public eng::Behaviour {
    TM_COMPONENT(settingScript, eng::Behaviour)
public:
    std::vector<eng::Ref<eng::GameObject>> RightBtns, LeftBtns;  // mission controls per fire-button side
    eng::Ref<eng::AudioSource> click;
    eng::Ref<eng::AudioSource> music, musicSelection;
    eng::Ref<eng::Slider> cmraSen;
    eng::Ref<eng::Text> SliderValue;
    eng::Ref<eng::GameObject> mOn, mOff;
    eng::Ref<eng::GameObject> bmOn, bmOff;
    eng::Ref<eng::GameObject> gLow, gHigh;
    eng::Ref<eng::GameObject> sOn, sOff;
    eng::Ref<eng::GameObject> rOn, rOff;   // dynamic resolution
    eng::Ref<eng::GameObject> fLeft, fRight;
    eng::Ref<eng::Slider> mouseSen;
    eng::Ref<eng::Text> MouseSliderValue;
    eng::Ref<eng::GameObject> fsOn, fsOff;     // full screen
    eng::Ref<eng::GameObject> ivOn, ivOff;     // invert look
    eng::Ref<eng::GameObject> zHold, zToggle;  // the desktop zoom control
    eng::Ref<eng::GameObject> ftOn, ftOff;     // frame-time overlay
    eng::Ref<eng::GameObject> maArcade, maRealistic;  // marksmanship
    eng::Ref<eng::GameObject> kcOn, kcOff;     // kill camera on the winning shot
    eng::Ref<eng::GameObject> khOn, khOff;     // kill camera on a long headshot

    void Click(int value);
    void Music(int value);
    void Graphics(int value);
    void Shadow(int value);
    void DynamicResolution(int value);
    void FireBtnPosition(int value);
    void FireGameplayPosition(int value);
    void Sensitivity();
    void FullScreen(int value);
    void MouseSensitivity();
    void InvertLook(int value);
    void ZoomMode(int value);
    void FrameTime(int value);
    // 0 Arcade, 1 Realistic; the kill camera follows the choice again until set on its own.
    void Marksmanship(int value);
    void KillCamera(int value);
    void KillCamHeadshot(int value);
    void clickSound();

    // The label text of a sensitivity: two decimals, ties to even (0.125 shows 0.12).
    static std::string sensitivityText(float value);

    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<settingScript>& m);

private:
    void applyLook(float value);
    void applyMouse(float value);
    void applyInvertLook(int value);
    void applyZoomMode(int value);
    // F11 and F3 change these outside the panel; its markers follow.
    void showWindowAndOverlay();
    FrameTimeOverlay* overlay(bool search);
    void showMarksmanship();
    static void pair(const eng::Ref<eng::GameObject>& first, const eng::Ref<eng::GameObject>& second, bool firstOn);

    // Kept: looking for it walks the whole scene, and the markers follow it every frame.
    eng::Ref<FrameTimeOverlay> overlay_;
    bool overlaySought_ = false;
};
