/*
 * Runs TutorialScript on a small hand-built scene registered under the names Boot, MainMenu and
 * Gameplay, so the scene name and the stored flags alone decide what the tutorial shows. Tests
 * write the flags, call enter to load a scene and activate the script, then read the pages, the
 * dialog buttons and the static isTutorial. Delayed page changes are checked by running the engine
 * to just before and just after the delay.
 */
#include "game/menus/TutorialScript.h"
#include "game/progress/ProgressKeys.h"
#include "MenuWorld.h"

#include <gtest/gtest.h>

namespace {

// The same tutorial fixture in a menu or a mission scene: a root with seven
// pages and two dialog buttons with their pointers.
void buildTutorial(eng::Scene& s)
{
    auto& holder = s.createObject("Tutorials");
    // The holder stays inactive until enter turns it on, so the script becomes active only after
    // its references below are filled in.
    holder.setActive(false);
    auto& t = holder.addComponent<TutorialScript>();
    auto& root = s.createObject("TuTorial");
    // Off at the start, so finding the root active later shows that the script turned it on.
    root.setActive(false);
    root.addComponent<eng::Image>().setEnabled(false);
    // Pages are created in order as the root's only children, which lets page() use the child
    // index as the page number.
    for (int i = 0; i < 7; ++i) s.createObject("Page" + std::to_string(i), &root.transform()).setActive(false);
    t.TuTorial = &root;
    for (int i = 0; i < 2; ++i) {
        auto& b = s.createObject("DialogButton" + std::to_string(i));
        t.DiaBtns.emplace_back(&b.addComponent<eng::Button>());
        auto& pointer = s.createObject("Pointer" + std::to_string(i));
        pointer.setActive(false);
        t.TutorialDiaBtns.emplace_back(&pointer);
    }
}

struct Tutorials : MenuWorld {
    Tutorials()
    {
        // The same builder serves all three names, so any difference between scenes comes from the
        // script reading the scene's name.
        for (const char* name : {"Boot", "MainMenu", "Gameplay"})
            engine->scenes().addToBuild(name, [](eng::Engine&) { return std::make_unique<eng::FunctionSceneBuilder>(buildTutorial); });
    }
    TutorialScript& enter(const std::string& scene)
    {
        engine->scenes().load(scene);
        frames(1);
        // The true argument includes inactive objects; without it the search would miss the
        // script, whose holder is still off.
        auto* t = engine->findObjectOfType<TutorialScript>(true);
        t->gameObject().setActive(true);
        return *t;
    }
    // Reads the page's own flag and ignores its parents, so a page left on under a hidden root
    // still counts as on.
    static bool page(const TutorialScript& t, int i) { return t.TuTorial->transform().child(i)->gameObject().activeSelf(); }
    static int lockedButtons(const TutorialScript& t)
    {
        int n = 0;
        for (auto& b : t.DiaBtns) n += b->interactable() ? 0 : 1;
        return n;
    }
};

} // namespace

TEST(Tutorial, FreshInstallShowsTheMenuPageAndTheMissionTutorial)
{
    Tutorials w;
    TutorialScript& menu = w.enter("MainMenu");
    EXPECT_TRUE(menu.TuTorial->activeSelf());
    EXPECT_TRUE(Tutorials::page(menu, 0));
    EXPECT_EQ(Tutorials::lockedButtons(menu), 0) << "dialog buttons lock only in the mission";

    TutorialScript& mission = w.enter("Gameplay");
    EXPECT_TRUE(mission.TuTorial->activeSelf());
    EXPECT_TRUE(TutorialScript::isTutorial);
    EXPECT_EQ(Tutorials::lockedButtons(mission), 2);
    EXPECT_EQ(MenuWorld::activeCount(mission.TutorialDiaBtns), 2);
    // The test turns page 2 on by hand; what it checks is the script's timed switch to page 3 that
    // follows.
    mission.TuTorial->transform().child(2)->gameObject().setActive(true);
    w.seconds(10.1);
    EXPECT_FALSE(Tutorials::page(mission, 2));
    EXPECT_TRUE(Tutorials::page(mission, 3)) << "page 3 replaces page 2 after 10 s";

    mission.TutorialEndClick();
    EXPECT_FALSE(TutorialScript::isTutorial);
    EXPECT_FALSE(mission.TuTorial->activeSelf());
    EXPECT_EQ(Keys::TutorialOfGameplay.get(w.prefs()), 1);
}

TEST(Tutorial, FlagsAcrossMenuAndMission)
{
    // The first four fields are stored flags and the rest the expected result. A page of -1 equals
    // no index in the loop below, so all seven pages must be off.
    struct Case {
        int game, upgrade, gameplay, diaBtns;
        const char* scene;
        bool root;
        int page;  // -1 none
        bool tutorial;
        int locked;
    };
    const Case cases[] = {
        {0, 1, 1, 1, "MainMenu", true, 6, false, 0},   // back from the first level: the upgrade page
        {0, 2, 0, 0, "MainMenu", true, -1, false, 0},  // never produced by the game: root without a page
        {1, 2, 0, 0, "MainMenu", false, -1, false, 0},
        {1, 2, 1, 0, "Gameplay", false, -1, false, 2},  // no overlay, but the dialog buttons still lock
        {1, 2, 1, 1, "Gameplay", false, -1, false, 0},
        {0, 0, 0, 0, "Boot", false, -1, false, 0},
    };
    for (const Case& c : cases) {
        Tutorials w;
        Keys::TutorialOfGame.set(w.prefs(), c.game);
        Keys::TutorialOfUpgrade.set(w.prefs(), c.upgrade);
        Keys::TutorialOfGameplay.set(w.prefs(), c.gameplay);
        Keys::TutorialOfDiaBtns.set(w.prefs(), c.diaBtns);
        // Preset to true, so reading false afterwards proves the script cleared it instead of
        // finding it already false.
        TutorialScript::isTutorial = true;
        TutorialScript& t = w.enter(c.scene);
        const std::string where = std::string(c.scene) + " game " + std::to_string(c.game) + " upgrade " +
                                  std::to_string(c.upgrade) + " gameplay " + std::to_string(c.gameplay);
        EXPECT_EQ(t.TuTorial->activeSelf(), c.root) << where;
        for (int i = 0; i < 7; ++i) EXPECT_EQ(Tutorials::page(t, i), i == c.page) << where << " page " << i;
        // The first two rows, where the menu shows its root, are left out of the isTutorial check;
        // the other four are covered.
        if (!c.root || std::string(c.scene) != "MainMenu") {
            EXPECT_EQ(TutorialScript::isTutorial, c.tutorial) << where;
        }
        EXPECT_EQ(Tutorials::lockedButtons(t), c.locked) << where;
    }
}

TEST(Tutorial, CompletingTwiceChangesNothingAndPagesSwitchAfterTheirDelays)
{
    Tutorials w;
    TutorialScript& t = w.enter("MainMenu");
    t.TutorialComplete();
    EXPECT_EQ(Keys::TutorialOfGame.get(w.prefs()), 1);
    EXPECT_EQ(Keys::TutorialOfUpgrade.get(w.prefs()), 2);
    // Completion wrote 2 the first time, so 5 serves as a marker: were the second call to write
    // again, it would be gone.
    Keys::TutorialOfUpgrade.set(w.prefs(), 5);
    t.TutorialComplete();
    EXPECT_EQ(w.prefs().GetInt(Keys::TutorialOfUpgrade.name), 5);

    auto* page = &t.TuTorial->transform().child(1)->gameObject();
    t.DialogueOnClick(page);
    // Checks at 0.45 s and 0.55 s enclose the half-second delay, so a switch that comes too early
    // fails as surely as one that comes too late.
    w.seconds(0.45);
    EXPECT_FALSE(page->activeSelf());
    w.seconds(0.1);
    EXPECT_TRUE(page->activeSelf());
    t.DialogueOffClick(page);
    w.seconds(0.55);
    EXPECT_FALSE(page->activeSelf());
    t.OffDelayClick(page);
    // Sampled at 2.9 s and 3.1 s, around a delay of three seconds. Despite the method's name, the
    // root's image and the page are both on at the end.
    w.seconds(2.9);
    EXPECT_FALSE(t.TuTorial->getComponent<eng::Image>()->enabled());
    w.seconds(0.2);
    EXPECT_TRUE(t.TuTorial->getComponent<eng::Image>()->enabled());
    EXPECT_TRUE(page->activeSelf());
}
