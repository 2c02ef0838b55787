#pragma once
// The mission HUD on one canvas: the control groups (status bar, on-screen
// controls, mission buttons), the scanner panel and X-ray tint, hit images,
// the warning panel "WarningText", the briefing, pause, completion (with
// the tally), failure (with the reason), rating and loading screens, the
// energy panel and its notices, and the in-mission tutorial pages. The
// director's GameplayScript and SceneManagetScript get their references here,
// and its MissionKeys and MouseCapture the dialogs and buttons the keyboard
// and pad work.
#include "Geometry.h"

#include <vector>

class GameplayScript;
class SceneManagetScript;
class TutorialScript;

namespace eng {
class Canvas;
class GameObject;
class Slider;
class Text;
}

struct HudLinks {
    eng::GameObject* director = nullptr;  // the object holding both mission scripts
    eng::GameObject* player = nullptr;    // the rig (InputControl)
    eng::GameObject* weapons = nullptr;   // the PlayerWeapons object, for the switch button
    eng::GameObject* scope = nullptr;     // the rig's scope overlay
    eng::GameObject* crosshair = nullptr; // the rig's crosshair
};

class HudBuilder {
public:
    explicit HudBuilder(Geometry& geo) : geo_(geo) {}

    eng::GameObject& build(const HudLinks& links, GameplayScript& gameplay, SceneManagetScript& manager);

private:
    eng::GameObject& statusBar(eng::GameObject& hud, GameplayScript& gameplay);
    eng::GameObject& touchControls(eng::GameObject& hud, const HudLinks& links,
                                   std::vector<eng::GameObject*>& breathButtons);
    // What the realistic marksmanship shows: the breath gauge (and the touch layouts'
    // hold-breath buttons) and the range finder in the lens, the wind, the reticle's true marks.
    void scopeReadouts(eng::GameObject& hud, const HudLinks& links, const std::vector<eng::GameObject*>& breathButtons);
    // The kill camera: its canvas over the HUD, its view and the bullet it follows.
    void killCamera(eng::Canvas& hud, GameplayScript& gameplay, SceneManagetScript& manager);
    eng::GameObject& missionButtons(eng::GameObject& hud, const HudLinks& links, GameplayScript& gameplay);
    void scanner(eng::GameObject& hud, GameplayScript& gameplay);
    void hitImages(eng::GameObject& hud, GameplayScript& gameplay);
    void warning(eng::GameObject& hud);
    void briefing(eng::GameObject& hud, const HudLinks& links, GameplayScript& gameplay, SceneManagetScript& manager);
    void pauseDialog(eng::GameObject& hud, const HudLinks& links, GameplayScript& gameplay, SceneManagetScript& manager);
    void endOfMission(eng::GameObject& hud, const HudLinks& links, GameplayScript& gameplay, TutorialScript& tutorial);
    void notices(eng::GameObject& hud, const HudLinks& links, GameplayScript& gameplay);
    void tutorial(eng::GameObject& hud, eng::GameObject& briefingDialog, TutorialScript& script);
    void loading(eng::GameObject& hud, GameplayScript& gameplay);
    void sounds(eng::GameObject& hud, GameplayScript& gameplay);
    void desktopKeys(const HudLinks& links, GameplayScript& gameplay, TutorialScript& tutorial);

    Geometry& geo_;
    eng::GameObject* settingsObject_ = nullptr;  // the HUD's settings panel
    eng::Slider* pauseMouseSlider_ = nullptr;
    eng::Text* pauseMouseValue_ = nullptr;
};
