// The menu tutorial's callouts in the shipped menu: each shows only over the
// control it points at, clear of every other control, at any window shape.
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/menus/TutorialCallout.h"
#include "game/progress/ProgressKeys.h"
#include "ShippedMenu.h"

#include <gtest/gtest.h>

namespace {

const std::string kPages = "TutorialCanvas/TuTorial/Page";

// Adds callout checks to the shipped menu. A page is addressed by its number appended to kPages,
// so page 5's bubble is Page5/Bubble.
struct CalloutMenu : ShippedMenu {
    bool bubbleShown(int page) { return shown(kPages + std::to_string(page) + "/Bubble"); }
    // Dereferences the lookup unchecked, so the path must name an existing widget; shown() is the
    // lookup that tolerates a missing one.
    eng::Rect rect(const std::string& path) { return eng::RectTransform::screenRectOf(*find(path)); }
    eng::UISystem& ui() { return *engine->system<eng::UISystem>(); }
    // Back from the first won level: the upgrade pages come next.
    void upgradeTutorial()
    {
        // Call this before enterMenu, as both users do, so that the flags are already stored when
        // the menu scene loads. With them in place the menu opens on page 6, whose button leads to
        // the shop and page 5.
        Keys::TutorialOfUpgrade.set(prefs(), 1);
        Keys::TutorialOfDiaBtns.set(prefs(), 1);
        Keys::TutorialOfGameplay.set(prefs(), 1);
        Keys::totalLevels.set(prefs(), 2);
        Keys::UserCash.set(prefs(), 1000);
        Keys::MissionSelected.set(prefs(), 2);
    }
};

bool overlaps(const eng::Rect& a, const eng::Rect& b)
{
    // The shared area must exceed half a pixel on both axes. Neighbours that share an edge, or
    // cross by 0.3 pixels through rounding, do not count as overlapping.
    const eng::Rect i = a.intersect(b);
    return i.size.x > 0.5f && i.size.y > 0.5f;
}

std::string str(const eng::Rect& r)
{
    // Coordinates are truncated for the failure message only, so 12.7 prints as 12; the checks use
    // the full floats.
    return "(" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + " " + std::to_string(int(r.size.x)) +
           "x" + std::to_string(int(r.size.y)) + ")";
}

} // namespace

TEST(TutorialCallouts, ShowOnlyOnTheScreenTheyPointInto)
{
    CalloutMenu m;
    m.enterMenu();
    // One action and the callout state expected after it. The page stays active even where shown
    // is false; just its bubble and pointer hide.
    struct Step {
        const char* tap;  // under Canvas/Screens/
        int page;
        bool shown;
    };
    // The rows form one continuous walk: each tap starts from the screen the row before left open,
    // so a row cannot be moved or removed on its own.
    const Step steps[] = {
        {nullptr, 0, true},
        {"Start/SettingsButton", 0, false},
        {"Dialogs/Settings/Frame/Panel/Body/DoneButton", 0, true},
        {"Start/ProfileButton", 0, false},
        {"Profile/Header/BackButton", 0, true},
        {"TopBar/Cash/AddButton", 0, false},  // the shop opens over the start screen
        {"Shop/Header/BackButton", 0, true},
        {"Start/ArmoryButton", 0, false},
        {"Armory/PreviewButton", 0, false},
        {nullptr, -1, false},  // back out of the preview, then the armory
        {"Armory/BackButton", 0, true},
        {"Start/RateButton", 0, false},
        {"Dialogs/RateUs/Frame/Panel/Body/LaterButton", 0, true},
        {"Start/ExitButton", 0, false},
        {"Dialogs/Exit/Frame/Panel/Body/NoButton", 0, true},
        {"Start/PlayButton", 1, true},
        {"Main/Lower/DailyButton", 1, false},
        {"Dialogs/Calendar/Frame/Panel/CloseButton", 1, true},
        {"Main/Lower/SettingsButton", 1, false},
        {"Dialogs/Settings/Frame/Panel/Body/DoneButton", 1, true},
        {"Main/Tiles/EventsButton", 1, false},
        {"Events/Header/BackButton", 1, true},
        {"Main/Tiles/CampaignButton", 2, true},
        {"Missions/Mission1", 3, true},
        {"LevelSelect/Header/BackButton", 3, false},  // DEPLOY's page waits on the level screen
    };
    int n = 0;
    for (const Step& s : steps) {
        // Counted before any row is skipped, so the step number in a failure message is the row's
        // 1-based position in the table.
        ++n;
        // A null tap has two meanings. With page 0 it checks the menu as it opened; with page -1
        // it presses the preview's back button, which lies under OverlayCanvas and so cannot use
        // the kScreens prefix.
        if (s.tap) m.tap(kScreens + s.tap);
        else if (s.page < 0) m.tap("OverlayCanvas/PreviewHint/BackButton");
        // Leaving the preview is just a passage back to the armory, so nothing is checked until
        // the next row closes the armory too.
        if (s.page < 0) continue;
        const std::string where = "step " + std::to_string(n) + (s.tap ? std::string(" after ") + s.tap : "");
        EXPECT_TRUE(m.shown(kPages + std::to_string(s.page))) << where << ": the tutorial's own page stays up";
        EXPECT_EQ(m.bubbleShown(s.page), s.shown) << where;
        EXPECT_EQ(m.shown(kPages + std::to_string(s.page) + "/Pointer"), s.shown) << where;
    }
}

TEST(TutorialCallouts, TheShopCalloutFollowsItsCardAsTheListScrolls)
{
    CalloutMenu m;
    m.upgradeTutorial();
    m.enterMenu();
    ASSERT_TRUE(m.bubbleShown(6));
    // Page 5 is not reached directly: page 6's own button opens the shop, and page 5 takes over
    // there.
    m.tap("TutorialCanvas/TuTorial/Page6/OpenShopButton");
    ASSERT_TRUE(m.shown(kPages + "5"));
    const std::string card = kScreens + "Shop/List/Content/Scope1", pointer = kPages + "5/Pointer";
    // An ASSERT inside this lambda leaves the lambda alone, so the test goes on after a failed
    // call. The pointer must be centred within the card's width and touch the card or its near
    // surroundings.
    auto pointsAtCard = [&](const std::string& where) {
        ASSERT_TRUE(m.shown(pointer)) << where;
        const eng::Rect c = m.rect(card), p = m.rect(pointer);
        EXPECT_GE(p.center().x, c.min.x) << where << ": pointer " << str(p) << ", card " << str(c);
        EXPECT_LE(p.center().x, c.max().x) << where << ": pointer " << str(p) << ", card " << str(c);
        // The card is widened by 8 pixels on each side, so a card from x 200 to 300 accepts a
        // pointer that reaches into 192 to 308. This allows a small gap between the arrow and the
        // card.
        const eng::Rect reach{c.min - eng::Vec2(8, 8), c.size + eng::Vec2(16, 16)};
        EXPECT_TRUE(overlaps(p, reach)) << where << ": the pointer " << str(p) << " stands off the card " << str(c);
    };
    pointsAtCard("opened");
    auto* list = m.find(kScreens + "Shop/List")->getComponent<eng::ScrollRect>();
    // Measured before scrolling, so the check below can prove that the card itself moved and that
    // the pointer had something to follow.
    const float start = m.rect(card).min.x;
    list->setHorizontalNormalizedPosition(0.05f);
    // Frames must run between setting the scroll position and reading rectangles, since both the
    // list and the callout have to catch up.
    m.frames(2);
    EXPECT_LT(m.rect(card).min.x, start - 50.0f) << "the list moved";
    pointsAtCard("scrolled a little");
    list->setHorizontalNormalizedPosition(0.8f);
    m.frames(2);
    EXPECT_FALSE(m.bubbleShown(5)) << "the card is out of the list's view";
    list->setHorizontalNormalizedPosition(0.0f);
    m.frames(2);
    pointsAtCard("scrolled back");
}

TEST(TutorialCallouts, StayOnTheScreenAndClearOfOtherControlsAtEveryWindowShape)
{
    const eng::Vec2 sizes[] = {{800, 600}, {1280, 720}, {1920, 1200}, {2560, 1080}};
    // A page, the taps under Canvas/Screens/ that lead to it, and the control it points at. With
    // upgrade set, the stored progress and page 6's button lead there instead, and taps stays
    // empty.
    struct Page {
        int page;
        std::vector<std::string> taps;
        std::string target;
        bool upgrade;
    };
    const Page pages[] = {
        {0, {}, "Start/PlayButton", false},
        {1, {"Start/PlayButton"}, "Main/Tiles/CampaignButton", false},
        {2, {"Start/PlayButton", "Main/Tiles/CampaignButton"}, "Missions/Mission1", false},
        {3, {"Start/PlayButton", "Main/Tiles/CampaignButton", "Missions/Mission1"}, "LevelSelect/Panel/PlayButton", false},
        {5, {}, "Shop/List/Content/Scope1", true},
    };
    // Each pair of size and page gets a fresh engine, so no scroll position, open screen or stored
    // flag carries into the next: 4 sizes times 5 pages gives 20 menus.
    for (const eng::Vec2 size : sizes)
        for (const Page& p : pages) {
            CalloutMenu m;
            // The size is set before the menu loads, so the layout is built for this shape from
            // the start.
            m.platform().setScreenSize(size);
            if (p.upgrade) m.upgradeTutorial();
            m.enterMenu();
            for (const std::string& t : p.taps) m.tap(kScreens + t);
            if (p.upgrade) m.tap("TutorialCanvas/TuTorial/Page6/OpenShopButton");
            const std::string where =
                "page " + std::to_string(p.page) + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
            ASSERT_TRUE(m.bubbleShown(p.page)) << where;
            const std::string page = kPages + std::to_string(p.page);
            const eng::Rect bubble = m.rect(page + "/Bubble"), pointer = m.rect(page + "/Pointer");
            const eng::Rect target = m.rect(kScreens + p.target);
            // Half a pixel of slack on each edge absorbs rounding in the scaled layout.
            for (const eng::Rect& r : {bubble, pointer})
                EXPECT_TRUE(r.min.x > -0.5f && r.min.y > -0.5f && r.max().x < size.x + 0.5f && r.max().y < size.y + 0.5f)
                    << where << ": " << str(r) << " leaves the screen";
            // Takes the largest of four signed gaps, one per side; a gap is negative where the
            // rectangles overlap on that axis. A pointer ending at x 140 beside a target starting
            // at 145, level with it, gives 5. The limit grows with window height: 8 pixels at 720,
            // about 6.7 at 600 and 12 at 1080.
            EXPECT_LE(std::max({target.min.x - pointer.max().x, pointer.min.x - target.max().x, target.min.y - pointer.max().y,
                                pointer.min.y - target.max().y}),
                      8.0f * size.y / 720.0f)
                << where << ": the pointer " << str(pointer) << " stands off its target " << str(target);
            // Every other control a pointer could reach stays uncovered.
            for (eng::Selectable* s : m.engine->findObjectsOfType<eng::Selectable>()) {
                const std::string path = eng::Widget::pathOf(s->gameObject());
                const eng::Rect r = s->screenRect();
                const eng::Graphic* hit = m.ui().raycast(r.center(), eng::Canvas::of(*m.find(page)));
                // A control is judged just when a ray at its centre hits a graphic whose press
                // goes to that control. Controls that are hidden or lie behind another screen fall
                // out here, and so does the target, which the callout is meant to touch.
                if (!hit || eng::UISystem::pressTarget(*hit) != s || path == kScreens + p.target) continue;
                EXPECT_FALSE(overlaps(r, bubble)) << where << ": the bubble covers " << path;
                EXPECT_FALSE(overlaps(r, pointer)) << where << ": the pointer covers " << path;
            }
        }
}
