/*
 * Tests two settings panels in a small menu world: the main one with its on and off marks, and a
 * simpler quality panel with a sound toggle and slider. Both are wired while inactive and then
 * switched on, at which point they read the stored values and apply them to marks, audio, quality
 * and look. After that the handlers are called directly, as buttons would, and the tests compare
 * the store with the visible effect. Each world has its own preferences.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/menus/MenuWorld.h"
#include "game/progress/ProgressKeys.h"
#include "game/settings/chnagequality.h"
#include "game/settings/settingScript.h"

#include <gtest/gtest.h>

namespace {

// A menu world with one fully wired panel that is still switched off, so a test can store values
// or change the platform before open() makes the panel read them.
struct Settings : MenuWorld {
    settingScript* panel = nullptr;

    Settings()
    {
        // Created inactive so that the script does not start before the references below are
        // filled in.
        auto& o = object("Settings", nullptr, false);
        panel = &o.addComponent<settingScript>();
        panel->click = &object("Click").addComponent<eng::AudioSource>();
        panel->click->clip.path = "audio/ui_click.ogg";
        // Keeps the click silent at start, so isPlaying later reflects the handlers alone.
        panel->click->playOnAwake = false;
        panel->music = &object("Music").addComponent<eng::AudioSource>();
        panel->musicSelection = &object("MusicSelection").addComponent<eng::AudioSource>();
        panel->cmraSen = &object("Sensitivity").addComponent<eng::Slider>();
        panel->SliderValue = &label("SensitivityValue");
        panel->mOn = &object("ClickOn");
        panel->mOff = &object("ClickOff");
        panel->bmOn = &object("MusicOn");
        panel->bmOff = &object("MusicOff");
        panel->gLow = &object("Low");
        panel->gHigh = &object("High");
        panel->sOn = &object("ShadowOn");
        panel->sOff = &object("ShadowOff");
        panel->rOn = &object("DynamicOn");
        panel->rOff = &object("DynamicOff");
        panel->fLeft = &object("FireLeft");
        panel->fRight = &object("FireRight");
        // Both control groups start with their two objects active, so the panel has to hide one
        // group itself.
        panel->LeftBtns = objects("LeftControls", 2, true);
        panel->RightBtns = objects("RightControls", 2, true);
    }
    // The frame after activation gives the panel its start-up step, where stored settings are
    // applied.
    void open()
    {
        panel->gameObject().setActive(true);
        frames(1);
    }
    bool on(const eng::Ref<eng::GameObject>& o) const { return o->activeSelf(); }
};

} // namespace

TEST(Settings, FreshInstallAppliesTheDefaults)
{
    Settings s;
    // Starts from the opposite of the defaults, so the results below must come from the panel:
    // level 5 has to become 1, shadows and dynamic resolution have to come back on.
    s.platform().quality().setLevel(5);
    s.platform().quality().setShadows(eng::ShadowQuality::Disable);
    s.platform().quality().setDynamicResolution(false);
    s.open();
    EXPECT_TRUE(s.on(s.panel->mOn));
    EXPECT_FALSE(s.on(s.panel->mOff));
    EXPECT_TRUE(s.on(s.panel->bmOn));
    EXPECT_TRUE(s.on(s.panel->gLow));
    EXPECT_FALSE(s.on(s.panel->gHigh));
    EXPECT_EQ(s.platform().quality().currentLevel(), 1);
    EXPECT_EQ(s.platform().quality().shadows(), eng::ShadowQuality::All);
    EXPECT_TRUE(s.on(s.panel->rOn));
    EXPECT_FALSE(s.on(s.panel->rOff));
    EXPECT_TRUE(s.platform().quality().dynamicResolution());
    EXPECT_TRUE(s.on(s.panel->fLeft));
    EXPECT_EQ(MenuWorld::activeCount(s.panel->LeftBtns), 2);
    EXPECT_EQ(MenuWorld::activeCount(s.panel->RightBtns), 0);
    EXPECT_EQ(s.panel->SliderValue->text, "0.1");
    EXPECT_TRUE(s.panel->click->enabled());
}

// Handlers take 0 for the first choice and 1 for the second, so Music(1) turns music off and
// Shadow(1) disables shadows. Graphics maps its choice to a quality level: 0 gives level 1 and 1
// gives level 4.
TEST(Settings, HandlersStoreAndApply)
{
    Settings s;
    s.open();
    s.panel->Music(1);
    EXPECT_EQ(Keys::Music.get(s.prefs()), 1);
    EXPECT_FALSE(s.panel->music->enabled());
    EXPECT_FALSE(s.panel->musicSelection->enabled());
    EXPECT_TRUE(s.on(s.panel->bmOff));
    s.panel->Graphics(1);
    EXPECT_EQ(s.platform().quality().currentLevel(), 4);
    EXPECT_TRUE(s.on(s.panel->gHigh));
    s.panel->Shadow(1);
    EXPECT_EQ(s.platform().quality().shadows(), eng::ShadowQuality::Disable);
    s.panel->DynamicResolution(1);
    EXPECT_EQ(Keys::DynamicResolution.get(s.prefs()), 1);
    EXPECT_FALSE(s.platform().quality().dynamicResolution());
    EXPECT_TRUE(s.on(s.panel->rOff));
    EXPECT_FALSE(s.on(s.panel->rOn));
    s.panel->FireGameplayPosition(1);
    EXPECT_EQ(Keys::FireBtn.get(s.prefs()), 1);
    EXPECT_EQ(MenuWorld::activeCount(s.panel->RightBtns), 2);
    EXPECT_EQ(MenuWorld::activeCount(s.panel->LeftBtns), 0);
    EXPECT_TRUE(s.on(s.panel->fRight));

    s.panel->Graphics(7);  // stored, applies nothing
    // Reads the raw number, since a read through the key could bring it back into range and hide
    // what was stored.
    EXPECT_EQ(s.prefs().GetInt(Keys::Graphics.name), 7);
    EXPECT_EQ(s.platform().quality().currentLevel(), 4);

    // The next panel (the mission's) re-applies what was stored.
    Settings next;
    // This world has its own store, so the choices are written again before its panel opens.
    Keys::Music.set(next.prefs(), 1);
    Keys::Graphics.set(next.prefs(), 1);
    Keys::FireBtn.set(next.prefs(), 1);
    // 0.125 is exact in binary, which makes it a true tie between 0.12 and 0.13.
    Keys::Camra.set(next.prefs(), 0.125f);
    next.open();
    EXPECT_FALSE(next.panel->music->enabled());
    EXPECT_EQ(next.platform().quality().currentLevel(), 4);
    EXPECT_EQ(MenuWorld::activeCount(next.panel->RightBtns), 2);
    EXPECT_EQ(next.panel->SliderValue->text, "0.12") << "two decimals, ties to even";
}

// A handler decides whether to click by the value stored before it runs. Switching clicks off
// therefore starts one, which is cut short when the source is disabled, and switching them on is
// silent because the store still said off.
TEST(Settings, ClickRuleReadsTheStoredValueFirst)
{
    Settings s;
    s.open();
    // Clears a click that may still be playing, so that the checks below see just what Click does.
    s.panel->click->stop();
    s.panel->Click(1);
    EXPECT_EQ(Keys::clickSound.get(s.prefs()), 1);
    EXPECT_FALSE(s.panel->click->enabled()) << "the click that started is cut off at once";
    EXPECT_FALSE(s.panel->click->isPlaying());
    s.panel->Click(0);
    EXPECT_TRUE(s.panel->click->enabled());
    EXPECT_FALSE(s.panel->click->isPlaying()) << "turning clicks back on plays no click";
    // Clicks are stored as on by now, so an ordinary handler is heard again.
    s.panel->Shadow(0);
    EXPECT_TRUE(s.panel->click->isPlaying());
}

TEST(Settings, SensitivityStoresAndReachesTheLook)
{
    // The text is rounded to two decimals and loses trailing zeros: the tie 0.125 goes to the even
    // 0.12, 0.135 goes to 0.14, and 0.1 stays "0.1" rather than "0.10".
    EXPECT_EQ(settingScript::sensitivityText(0.125f), "0.12");
    EXPECT_EQ(settingScript::sensitivityText(0.1f), "0.1");
    EXPECT_EQ(settingScript::sensitivityText(0.135f), "0.14");

    Settings menu;  // no look in the menu: only stored
    menu.open();
    // Moves the slider first, because Sensitivity() takes its value from there.
    menu.panel->cmraSen->setValue(0.3f);
    menu.panel->Sensitivity();
    EXPECT_FLOAT_EQ(Keys::Camra.get(menu.prefs()), 0.3f);
    EXPECT_EQ(menu.panel->SliderValue->text, "0.3");

    Settings mission;
    // Added before the panel opens, so that opening alone already passes the stored 0.45 on to it.
    auto& look = mission.object("Camera").addComponent<SmoothMouseLook>();
    Keys::Camra.set(mission.prefs(), 0.45f);
    mission.open();
    EXPECT_FLOAT_EQ(look.sensitivity, 0.45f);
    mission.panel->cmraSen->setValue(0.2f);
    mission.panel->Sensitivity();
    EXPECT_FLOAT_EQ(look.sensitivity, 0.2f);
}

TEST(QualityPanel, SoundToggleAndSlider)
{
    MenuWorld w;
    // This object is not assigned to the panel, yet its click must play below, so the panel has to
    // find it in the world by itself.
    auto& clickObject = w.object("buttonclick");
    auto& click = clickObject.addComponent<eng::AudioSource>();
    click.clip.path = "audio/ui_click.ogg";
    click.playOnAwake = false;
    // Here sound is stored as 1 for on and 2 for off, unlike the 0 and 1 of the other panel, so
    // the world starts out paused.
    Keys::sound.set(w.prefs(), 2);
    // Shown as a rounded percentage: 0.455 becomes 45.5 and then "46".
    Keys::SliderValue.set(w.prefs(), 0.455f);
    auto& o = w.object("Quality", nullptr, false);
    auto& q = o.addComponent<chnagequality>();
    q.musicoffon = &w.object("Toggle").addComponent<eng::Toggle>();
    q.senstivitySlider = &w.object("Slider").addComponent<eng::Slider>();
    q.sensitivityVal = &w.label("Value");
    o.setActive(true);
    w.frames(1);
    auto* audio = w.engine->system<eng::AudioSystem>();
    EXPECT_TRUE(audio->paused());
    EXPECT_FALSE(q.musicoffon->isOn());
    EXPECT_EQ(q.sensitivityVal->text, "46");

    q.musicButton();  // the first press always switches sound on
    EXPECT_EQ(Keys::sound.get(w.prefs()), 1);
    EXPECT_FALSE(audio->paused());
    EXPECT_TRUE(q.musicoffon->isOn());
    EXPECT_TRUE(click.isPlaying());
    // Sound is on now, so the second press stores 2 and pauses the audio again.
    q.musicButton();
    EXPECT_EQ(Keys::sound.get(w.prefs()), 2);
    EXPECT_TRUE(audio->paused());

    // Moves the slider without telling listeners, so the value can reach the store only through
    // the OK handler called next.
    q.senstivitySlider->setValueWithoutNotify(0.8f);
    q.settingOkClickForSliderValue();
    EXPECT_FLOAT_EQ(Keys::SliderValue.get(w.prefs()), 0.8f);
}
