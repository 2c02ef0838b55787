/*
 * Lays out the game's first scene in one pass: the loading script, the music object, the time
 * counter, a camera and a canvas holding the splash. The splash is handed to the loader through
 * FirstLoad, which is how that script reaches it. Its pictures and texts are stacked back to
 * front, and the loading line has a glow of its own that pulses behind the words. Script fields
 * take the addresses of scene objects, so an object has to exist before a field can name it.
 */
#include "BootScene.h"

#include "Palette.h"
#include "Ui.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/menus/FirstLoadingScript.h"
#include "game/menus/HighlightPulse.h"
#include "game/menus/Music.h"
#include "game/mission/TimeCounterScript.h"

using eng::TextAnchor;

void buildBootScene(eng::Scene& scene)
{
    Ui ui(scene);
    eng::GameObject& boot = ui.root("Boot");
    auto& loader = boot.addComponent<FirstLoadingScript>();

    eng::GameObject& music = ui.root("Music");
    // The tag comes from the script's own constant, as does the time counter's object name, so the
    // scene and the scripts cannot drift apart.
    music.setTag(Music::kTag);
    music.addComponent<Music>();
    ui.root(TimeCounterScript::kObjectName).addComponent<TimeCounterScript>();

    eng::GameObject& cam = ui.root("BootCamera");
    auto& camera = cam.addComponent<eng::Camera>();
    // Clearing to the backdrop's colour gives the same plain ground whether or not the splash
    // covers the view.
    camera.clearFlags = eng::CameraClear::Color;
    camera.backgroundColor = Palette::kBackdrop;

    eng::GameObject& canvas = ui.root("Canvas");
    auto& cv = canvas.addComponent<eng::Canvas>();
    cv.referenceResolution = {1280, 720};
    cv.screenMatchMode = eng::ScreenMatchMode::Expand;
    eng::GameObject& splash = ui.node(canvas, "Splash", Box::fill(), false);
    loader.FirstLoad = &splash;
    auto& sting = splash.addComponent<eng::AudioSource>();
    sting.clip.path = "audio/unlock.ogg";
    sting.volume = 0.8f;
    ui.backdrop(splash, "Backdrop", Palette::kBackdrop);
    ui.panel(splash, "Vignette", Box::fill(), {0, 0, 0, 0.35f}, "sprites/gradient", false);
    ui.panel(splash, "Glow", Box::center(0, 70, 520, 520), {0.93f, 0.66f, 0.16f, 0.1f}, "sprites/glow", false);
    ui.icon(splash, "Crosshair", Box::center(0, 110, 170, 170), "sprites/target", Palette::kAmber);
    ui.text(splash, "Title", Box::center(0, -36, 900, 90), "TESSMOOR", 84, Palette::kText, TextAnchor::MiddleCenter, true);
    ui.text(splash, "Subtitle", Box::center(0, -112, 600, 50), "S N I P E R", 40, Palette::kAmber, TextAnchor::MiddleCenter,
            true);
    ui.panel(splash, "Rule", Box::center(0, -156, 420, 3), Palette::kOliveDark, "", false);
    eng::GameObject& pulse = ui.node(splash, "Loading", Box::center(0, -206, 600, 40));
    pulse.addComponent<eng::Animator>();
    // Negative insets let the glow reach 10 units past the line's sides and 4 past its top and
    // bottom. It is made before the text so that the words draw over it.
    eng::GameObject& glow = ui.panel(pulse, "Glow", Box::fill(-10, -4, -10, -4), {0.93f, 0.66f, 0.16f, 0.22f}, "sprites/rounded",
                                     false);
    auto& beat = pulse.addComponent<HighlightPulse>();
    beat.glow = glow.getComponent<eng::Image>();
    beat.minAlpha = 0.1f;  // dim enough at its brightest that the words stay readable
    beat.maxAlpha = 0.38f;
    ui.text(pulse, "Text", Box::fill(), "PREPARING OPERATIONS", 22, Palette::kText, TextAnchor::MiddleCenter, true);
    ui.text(splash, "Studio", Box::at(0.5f, 0, 0, 30, 600, 30), "A Tessmoor Studio game", 18, Palette::kTextDim);
}
