/*
 * Follows the boot scene to the menu and on to gameplay, and checks which music track plays as
 * screens open and close. Boot registers three scenes whose builders create their objects on
 * loading; those of Boot and MainMenu both make an object tagged "music", so counting that tag
 * shows whether duplicates were removed. The second test loads no scene and switches objects on
 * and off by hand to drive the music script.
 */
#include "engine/audio/AudioSource.h"
#include "game/menus/FirstLoadingScript.h"
#include "game/menus/Music.h"
#include "game/menus/OnEnableMusicScript.h"
#include "MenuWorld.h"

#include <gtest/gtest.h>

namespace {

void addMusic(eng::Scene& s)
{
    auto& music = s.createObject("Music");
    music.setTag("music");
    music.addComponent<Music>();
}

struct Boot : MenuWorld {
    Boot() : MenuWorld(AdMode::None)
    {
        engine->scenes().addToBuild("Boot", [](eng::Engine&) {
            return std::make_unique<eng::FunctionSceneBuilder>([](eng::Scene& s) {
                auto& splash = s.createObject("Splash");
                // Starts hidden, so finding it active later proves that the script showed it
                // through FirstLoad.
                splash.setActive(false);
                auto& boot = s.createObject("Boot");
                boot.addComponent<FirstLoadingScript>().FirstLoad = &splash;
                addMusic(s);
            });
        });
        engine->scenes().addToBuild("MainMenu", [](eng::Engine&) {
            return std::make_unique<eng::FunctionSceneBuilder>([](eng::Scene& s) {
                // The music object first: the objects after it must still wake when it leaves the scene.
                addMusic(s);
                s.createObject("Menu");
            });
        });
        engine->scenes().addToBuild("Gameplay", [](eng::Engine&) {
            return std::make_unique<eng::FunctionSceneBuilder>([](eng::Scene& s) { s.createObject("Director"); });
        });
    }
    std::string scene() const { return engine->activeScene().name(); }
    // The Gameplay builder makes no music, so a count of 1 there can only be the object carried
    // over from an earlier scene.
    size_t musicObjects() const { return engine->findAllWithTag("music").size(); }
};

} // namespace

TEST(Boot, SplashServicesAndTheMenuAfterSevenAndAHalfSeconds)
{
    Boot b;
    b.engine->scenes().load("Boot");
    b.frames(2);
    EXPECT_TRUE(b.analytics().initialized());
    EXPECT_TRUE(b.engine->find("Splash")->activeSelf());
    // Two frames plus 7.4 s is still short of 7.5 s; the further 0.2 s crosses it. The pair pins
    // the delay from both sides.
    b.seconds(7.4);
    EXPECT_EQ(b.scene(), "Boot");
    b.seconds(0.2);
    EXPECT_EQ(b.scene(), "MainMenu");
    b.frames(1);
    EXPECT_EQ(b.musicObjects(), 1u) << "the menu's copy goes; the boot's survives";
    ASSERT_NE(b.engine->find("Menu"), nullptr);
    EXPECT_TRUE(b.engine->find("Menu")->activeInHierarchy());

    b.engine->scenes().load("Gameplay");
    b.frames(2);
    EXPECT_EQ(b.musicObjects(), 1u);
    b.engine->scenes().load("MainMenu");
    b.frames(2);
    EXPECT_EQ(b.musicObjects(), 1u) << "a second menu load starts no second music";
    EXPECT_TRUE(b.engine->find("Menu")->activeInHierarchy());
    // The surviving music object is the one root in the persistent scene, so repeated menu loads
    // have left nothing else there.
    EXPECT_EQ(b.engine->persistentScene().rootCount(), 1);
}

TEST(Boot, ClosingAScreenResumesTheRightTrack)
{
    Boot b;
    auto& bg = b.object("MusicBg").addComponent<eng::AudioSource>();
    auto& sel = b.object("MusicSelection").addComponent<eng::AudioSource>();
    // Both sources use the same clip, so the track cannot be told by its path; the checks ask
    // which source is playing.
    bg.clip.path = "audio/menu_music.ogg";
    sel.clip.path = "audio/menu_music.ogg";
    bg.playOnAwake = sel.playOnAwake = false;
    auto& eventDialog = b.object("EventDialog", nullptr, false);
    auto& screen = b.object("VideoOffer", nullptr, false);
    auto& script = screen.addComponent<OnEnableMusicScript>();
    script.MusicBg = &bg;
    script.MusicSelection = &sel;
    script.EvntDia = &eventDialog;

    bg.play();
    screen.setActive(true);
    EXPECT_FALSE(bg.isPlaying()) << "paused while the screen shows";
    // Opened before the screen closes, because the choice between the two tracks depends on the
    // dialog's state at that moment.
    eventDialog.setActive(true);
    screen.setActive(false);
    EXPECT_TRUE(sel.isPlaying()) << "the event dialog is open: selection music";
    EXPECT_FALSE(bg.isPlaying());

    // Silences the selection track before the second round, in which the dialog is closed and the
    // background track must come back.
    sel.stop();
    eventDialog.setActive(false);
    screen.setActive(true);
    screen.setActive(false);
    EXPECT_TRUE(bg.isPlaying());
}
