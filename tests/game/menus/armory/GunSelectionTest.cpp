/*
 * Tests the armory's gun screen on a hand-built showroom of six rifles, covering paging, buying,
 * skins, attachments, the preview and the attachment demo. The constructor wires everything while
 * the screen is inactive, and open activates it. Choices are stored in preferences and then
 * applied to the rifles, so most tests compare the stored key with the visible objects. Repainting
 * works through a material that each rifle's model shares with the screen. Opening the screen
 * marks every rifle as owned, so a test that needs a locked one must lock it afterwards.
 */
#include "engine/graphics/MeshRenderer.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/MainMenuHandler.h"
#include "game/menus/MenuWorld.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/menus/armory/MobilemaxCamera.h"
#include "game/progress/ProgressKeys.h"

#include <gtest/gtest.h>

namespace {

// The position is the skin number kept in SniperSkin: 0 is the base finish, and 1 to 3 are the
// skins that can be bought.
const char* const kSkins[4] = {"textures/metal", "textures/camo_woodland", "textures/camo_desert", "textures/camo_red"};

// The gun screen with six display rifles, each with four grades of each
// attachment kind on a mount, four skins and a display model wearing its paint.
struct GunScreen : MenuWorld {
    GunSelectionScript* guns = nullptr;
    EconomyControllerScript* eco = nullptr;
    MobilemaxCamera* orbit = nullptr;
    // One renderer per rifle, in order, so rifle n is at index n - 1. drawn reads these to see
    // what a model really shows.
    std::vector<eng::MeshRenderer*> models;

    GunScreen()
    {
        // The shared demo fields outlive scenes (and tests); a fresh process starts empty.
        GunSelectionScript::UpgradeItemNmae.clear();
        GunSelectionScript::upgradeItemNo = 0;
        eco = &object("Wallet").addComponent<EconomyControllerScript>();
        auto& screen = object("GunScreen", nullptr, false);
        guns = &screen.addComponent<GunSelectionScript>();
        guns->economy = eco;
        guns->BuyButton = &object("BuyButton");
        guns->Locked = &object("Locked");
        guns->GunPriceText = &label("Price");
        guns->NotEnoughCashDialog = &object("NotEnoughCash", nullptr, false);
        guns->warningDia = &object("Warning", nullptr, false);
        guns->AllScreens = &object("AllScreens");
        guns->GunSelection = &object("GunSelectionLayer", nullptr, false);
        // Five prices serve six rifles, because rifle 1 has none. Rifle n costs gunPrices[n - 2],
        // so rifle 4 costs 3000 and rifle 6 costs 5000.
        guns->gunPrices = {1000, 2000, 3000, 4000, 5000};
        guns->BuyDia = objects("BuyDialog", 2, true);
        guns->LeftToggleBar = objects("Bar", 4, true);
        guns->StorageGuns = objects("Owned", 6);
        guns->GunsSkins = objects("SkinPanel", 6);
        auto& camera = object("MainCamera");
        orbit = &camera.addComponent<MobilemaxCamera>();
        // The orbit control is off at first; tests that check whether it gets switched off turn it
        // on themselves.
        orbit->setEnabled(false);
        guns->MainCamera = &camera.transform();
        auto& stations = object("CameraAngle");
        // Each station's x equals its index, so the camera's x position alone tells which station
        // it is at or between.
        for (int i = 0; i < 5; ++i) object("Station" + std::to_string(i), &stations).transform().setPosition({float(i), 1, -2});
        guns->CameraAngle = &stations.transform();
        auto& assets = eng::GraphicsAssets::of(*engine);
        for (int n = 1; n <= 6; ++n) {
            // Every rifle has a material of its own. The same path goes to both the screen's list
            // and the model below, so painting one rifle changes its model and no other rifle.
            const std::string material = "materials/test/rifle" + std::to_string(n) + "_paint";
            eng::Material m;
            m.mainTexture.path = kSkins[0];
            assets.registerMaterial(material, m);
            guns->materials.push_back({material});
            auto& rifle = object("Rifle" + std::to_string(n), nullptr, false);
            guns->Guns.emplace_back(&rifle);
            auto& model = object("Model", &rifle);
            auto& r = model.addComponent<eng::MeshRenderer>();
            r.materials.push_back({material});
            models.push_back(&r);
            GunSkinsClass rec;
            for (const char* kind : {"Scope", "Meg", "Supp", "Grip"}) {
                auto& mount = object(std::string(kind) + "Mount", &rifle);
                // Off at first, so the demo can be seen to play it and stop it again.
                mount.addComponent<eng::Animator>().setEnabled(false);
                // Bound by reference, so the assignment below fills the chosen list in rec itself.
                // The kind is wrapped in std::string so that the comparison is by text and not by
                // pointer.
                auto& list = std::string(kind) == "Scope" ? rec.Scopes
                             : std::string(kind) == "Meg" ? rec.Meg
                             : std::string(kind) == "Supp" ? rec.suppressors
                                                           : rec.Grip;
                // Four grades for each kind: index 0 is the standard part shown when nothing is
                // mounted, and 1 to 3 match the shop's tiers.
                list = objects(kind, 4, true, &mount);
            }
            for (const char* t : kSkins) rec.Textures.push_back({t});
            rec.SOutline = objects("Outline", 4, true);
            // The base skin needs no lock, owned mark or price, so these lists hold three entries
            // and skin n uses index n - 1. Textures and outlines include the base and use n
            // directly.
            rec.locks = objects("SkinLock", 3, true);
            rec.storageSkins = objects("SkinOwned", 3);
            rec.prices = {500, 800, 60};
            guns->GunTexturres.push_back(rec);
        }
    }
    void open()
    {
        guns->gameObject().setActive(true);
        frames(1);
    }
    // Returns the 1-based number of the rifle on show, 0 when none is, and -1 when several are.
    // With rifles 2 and 5 on, the loop sets 2 and then -1, so a leftover rifle cannot pass for a
    // correct one.
    int shownRifle() const
    {
        int shown = 0;
        for (size_t i = 0; i < guns->Guns.size(); ++i)
            if (guns->Guns[i]->activeSelf()) shown = shown ? -1 : int(i) + 1;
        return shown;
    }
    // Reads the registered material, while drawn reads what the model's renderer uses; comparing
    // both shows that a repaint really reaches the model.
    std::string paint(int rifle)
    {
        return eng::GraphicsAssets::of(*engine).material(guns->materials[size_t(rifle - 1)].path)->mainTexture.path;
    }
    std::string drawn(int rifle) const { return models[size_t(rifle - 1)]->activeMaterial().mainTexture.path; }
};

} // namespace

TEST(GunSelection, StartUnlocksEveryRifleAndPagingWraps)
{
    GunScreen g;
    Keys::GunSelected.set(g.prefs(), 3);
    g.open();
    // No rifle was bought in this test, so the ones all come from opening the screen.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Keys::GunStatus(n).get(g.prefs()), 1) << n;
    EXPECT_EQ(g.shownRifle(), 3);
    EXPECT_EQ(g.guns->selectedGun, 3);
    EXPECT_FALSE(g.guns->BuyButton->activeSelf());
    EXPECT_EQ(g.guns->GunPriceText->text, "");
    EXPECT_EQ(MenuWorld::activeCount(g.guns->StorageGuns), 6);

    // Paging starts from currentGun, which is moved by hand from 3 to 1 so that a single step left
    // crosses the lower end to 6.
    g.guns->currentGun = 1;
    g.guns->LeftButtonClicked();
    EXPECT_EQ(g.shownRifle(), 6);
    g.guns->RightButtonClicked();
    EXPECT_EQ(g.shownRifle(), 1);
    g.guns->RightButtonClicked();
    EXPECT_EQ(g.shownRifle(), 2);
    EXPECT_TRUE(g.guns->GunsSkins[1]->activeSelf());
    EXPECT_FALSE(g.guns->GunsSkins[0]->activeSelf());
}

TEST(GunSelection, LockedRiflesSelectingAndBuying)
{
    GunScreen g;
    g.open();
    // Must follow open, which would otherwise set the status back to 1.
    Keys::GunStatus(4).set(g.prefs(), 0);
    Keys::UserCash.set(g.prefs(), 3500);
    g.guns->HideAllGuns(4);
    EXPECT_TRUE(g.guns->BuyButton->activeSelf());
    EXPECT_TRUE(g.guns->Locked->activeSelf());
    // Rifle 4 takes the third price, gunPrices[2].
    EXPECT_EQ(g.guns->GunPriceText->text, "3000");
    g.guns->SelectButtonClicked();
    EXPECT_EQ(Keys::GunSelected.get(g.prefs()), 1) << "a locked rifle cannot be chosen";

    Keys::GunStatus(1).set(g.prefs(), 0);
    g.guns->HideAllGuns(1);
    g.guns->SelectButtonClicked();
    EXPECT_EQ(Keys::GunSelected.get(g.prefs()), 1) << "rifle 1 always can";

    Keys::GunStatus(6).set(g.prefs(), 0);
    g.guns->HideAllGuns(6);
    // Rifle 6 costs 5000 against 3500 cash, so the purchase is refused and the rifle stays locked.
    g.guns->BuyButtonClicked();
    EXPECT_TRUE(g.guns->NotEnoughCashDialog->activeSelf());
    EXPECT_EQ(Keys::GunStatus(6).get(g.prefs()), 0);

    g.guns->HideAllGuns(4);
    // Costs 3000 of the 3500 and leaves 500. Buying also selects the rifle, which is why both the
    // stored choice and selectedGun become 4.
    g.guns->BuyButtonClicked();
    EXPECT_EQ(Keys::GunStatus(4).get(g.prefs()), 1);
    EXPECT_EQ(Keys::UserCash.get(g.prefs()), 500);
    EXPECT_EQ(Keys::GunSelected.get(g.prefs()), 4);
    EXPECT_EQ(g.guns->selectedGun, 4);
    EXPECT_FALSE(g.guns->BuyButton->activeSelf());
}

TEST(GunSelection, SkinsPayInTheirCurrencyAndTheStoredOneReturnsAfterPaging)
{
    GunScreen g;
    g.open();
    g.guns->HideAllGuns(2);
    auto& p = g.prefs();
    // Cash would easily cover skin 3's price of 60, and the 10 gold would not, so a refusal shows
    // that gold is what counts.
    Keys::UserCash.set(p, 1000);
    Keys::UserGold.set(p, 10);
    g.guns->skinBuyClick(3);
    EXPECT_TRUE(g.guns->NotEnoughCashDialog->activeSelf()) << "skin 3 is paid in gold";
    EXPECT_EQ(Keys::SniperSkinStatus(2, 3).get(p), 0);
    g.guns->NotEnoughCashDialog->setActive(false);

    // The balances are swapped: skin 1 costs 500, which the gold could pay but the 10 cash cannot.
    Keys::UserCash.set(p, 10);
    Keys::UserGold.set(p, 1000);
    g.guns->skinBuyClick(1);
    EXPECT_TRUE(g.guns->NotEnoughCashDialog->activeSelf()) << "skins 1 and 2 are paid in cash";
    EXPECT_EQ(Keys::UserGold.get(p), 1000);

    // Costs 60 of the 1000 gold, leaving 940, and applies the skin at once. Its lock and owned
    // mark are at index 2, its outline at index 3.
    g.guns->skinBuyClick(3);
    EXPECT_EQ(Keys::SniperSkinStatus(2, 3).get(p), 1);
    EXPECT_EQ(Keys::UserGold.get(p), 940);
    EXPECT_EQ(Keys::SniperSkin(2).get(p), 3);
    EXPECT_EQ(g.paint(2), "textures/camo_red");
    EXPECT_EQ(g.drawn(2), "textures/camo_red") << "the display model follows the shared material";
    EXPECT_FALSE(g.guns->GunTexturres[1].locks[2]->activeSelf());
    EXPECT_TRUE(g.guns->GunTexturres[1].storageSkins[2]->activeSelf());
    EXPECT_TRUE(g.guns->GunTexturres[1].SOutline[3]->activeSelf());
    EXPECT_FALSE(g.guns->GunTexturres[1].SOutline[0]->activeSelf());

    // Switches to the free base skin, so that the next call really has to put skin 3 back on and
    // cannot pass by doing nothing.
    g.guns->skinBuyClick(0);
    EXPECT_EQ(Keys::SniperSkin(2).get(p), 0);
    g.guns->skinBuyClick(3);
    EXPECT_EQ(Keys::UserGold.get(p), 940) << "applying an owned skin charges nothing";

    // skinClick repaints without storing, so SniperSkin keeps 3 while the rifle wears skin 2.
    // Leaving the rifle and coming back then restores 3.
    g.guns->skinClick(2);
    EXPECT_EQ(g.paint(2), "textures/camo_desert") << "a preview";
    EXPECT_EQ(Keys::SniperSkin(2).get(p), 3);
    EXPECT_EQ(MenuWorld::activeCount(g.guns->BuyDia), 0);
    g.guns->RightButtonClicked();
    g.guns->LeftButtonClicked();
    EXPECT_EQ(g.paint(2), "textures/camo_red") << "paging brings back the stored skin";

    Keys::GunStatus(5).set(p, 0);
    g.guns->HideAllGuns(5);
    g.guns->skinBuyClick(1);
    EXPECT_TRUE(g.guns->warningDia->activeSelf());
    EXPECT_EQ(Keys::SniperSkin(5).get(p), 0);
}

TEST(GunSelection, EquippingAttachmentsFromTheLeftBar)
{
    GunScreen g;
    g.open();
    for (auto& rec : g.guns->GunTexturres) {
        EXPECT_TRUE(rec.Scopes[0]->activeSelf());
        EXPECT_EQ(MenuWorld::activeCount(rec.Scopes), 1);
    }
    // Equipping takes two calls: the first remembers the kind, the second picks the grade and
    // stores it. One stored grade per kind serves all six rifles, so the loop below expects the
    // same parts on each.
    g.guns->InstanceAttchmntName("Scope");
    g.guns->InstanceAttchmntNo(2);
    EXPECT_EQ(Keys::TotalScopesUnlock.get(g.prefs()), 2);
    g.guns->InstanceAttchmntName("Meg");
    g.guns->InstanceAttchmntNo(3);
    EXPECT_EQ(Keys::TotalMegUnlock.get(g.prefs()), 3);
    // An unknown kind must disturb nothing: scope 2, magazine 3 and the standard grip are still
    // expected afterwards.
    g.guns->InstanceAttchmntName("Laser");
    g.guns->InstanceAttchmntNo(1);  // no such kind: stores nothing
    for (auto& rec : g.guns->GunTexturres) {
        EXPECT_TRUE(rec.Scopes[2]->activeSelf());
        EXPECT_EQ(MenuWorld::activeCount(rec.Scopes), 1);
        EXPECT_TRUE(rec.Meg[3]->activeSelf());
        EXPECT_TRUE(rec.Grip[0]->activeSelf());
    }

    // The argument is the first rifle's scope mount, reached as the parent of one of its scopes.
    g.guns->LeftBarArrowClick(&g.guns->GunTexturres[0].Scopes[0]->transform().parent()->gameObject());
    EXPECT_EQ(MenuWorld::activeCount(g.guns->LeftToggleBar), 0);
    EXPECT_FALSE(g.guns->anim);
    g.guns->leftBarInnerDisable(2);
    EXPECT_TRUE(g.guns->LeftToggleBar[2]->activeSelf());
    EXPECT_EQ(MenuWorld::activeCount(g.guns->LeftToggleBar), 1);
}

TEST(GunSelection, PreviewClosesOnADoubleTapOnly)
{
    GunScreen g;
    g.open();
    // Two presses, each held for one frame and released for one, so both taps fall within a few
    // frames of each other.
    auto doubleTap = [&] {
        g.seconds(0.5);  // apart from any earlier tap
        g.input().mouseMoveTo({640, 360});
        for (int i = 0; i < 2; ++i) {
            g.input().mouseButton(0, true);
            g.frames(1);
            g.input().mouseButton(0, false);
            g.frames(1);
        }
    };
    doubleTap();
    EXPECT_TRUE(g.guns->AllScreens->activeSelf()) << "outside the preview a double tap does nothing";
    // The camera still has the distance it had before any preview, which shows that the double tap
    // did not run the closing code.
    EXPECT_FLOAT_EQ(g.orbit->minDistance, 4.0f);

    // The preview brings the camera closer and lowers the vertical limit to -80. Closing it sets
    // the armory's own limits, 2.1 for the nearest distance and 7 for the upper angle, and not the
    // values from before.
    g.guns->PreviewClick();
    EXPECT_FALSE(g.guns->AllScreens->activeSelf());
    EXPECT_FLOAT_EQ(g.orbit->maxDistance, 1.5f);
    EXPECT_EQ(g.orbit->yMinLimit, -80);
    EXPECT_TRUE(g.guns->anim);
    doubleTap();
    EXPECT_TRUE(g.guns->AllScreens->activeSelf());
    EXPECT_FALSE(g.guns->doubleClick);
    EXPECT_FLOAT_EQ(g.orbit->minDistance, 2.1f);
    EXPECT_EQ(g.orbit->yMaxLimit, 7);
}

TEST(GunSelection, AttachmentDemoShowsTheNewPartAndReturns)
{
    GunScreen g;
    g.open();
    // Pages to rifle 3 without choosing it. GunSelected is still 1, so the demo has to change the
    // rifle on show.
    g.guns->HideAllGuns(3);
    // Stands in for a shop purchase, which leaves the same two values; they must be set before
    // UpgradeDemo reads them.
    GunSelectionScript::UpgradeItemNmae = "Scope";
    GunSelectionScript::upgradeItemNo = 2;
    g.orbit->setEnabled(true);
    g.guns->UpgradeDemo();
    auto& part = *g.guns->GunTexturres[0].Scopes[2];
    EXPECT_FALSE(g.orbit->enabled());
    EXPECT_FALSE(g.guns->AllScreens->activeSelf());
    EXPECT_TRUE(g.guns->GunSelection->activeSelf());
    EXPECT_EQ(g.shownRifle(), 1) << "the demo shows the chosen rifle";
    EXPECT_FALSE(part.activeSelf());
    const eng::Vec3 start = g.guns->MainCamera->position();
    // An x of 4 is station 4, the last of the five.
    EXPECT_NEAR(start.x, 4.0f, 1e-4) << "from the demo start station";
    // The part appears a little under 2.05 s into the demo, with its mount's animation running; by
    // then the camera has moved from x 4 to below 1.
    g.seconds(2.05);
    EXPECT_TRUE(part.activeSelf());
    EXPECT_TRUE(part.transform().parent()->gameObject().getComponent<eng::Animator>()->enabled());
    EXPECT_EQ(g.guns->particlsPosition.get(), &part);
    EXPECT_LT(g.guns->MainCamera->position().x, 1.0f) << "the camera glides to the scope station";
    // About 3.55 s in, the static kind has become "Return", which marks the way back, and the
    // mount's animation has stopped.
    g.seconds(1.5);
    EXPECT_EQ(GunSelectionScript::UpgradeItemNmae, "Return");
    EXPECT_FALSE(part.transform().parent()->gameObject().getComponent<eng::Animator>()->enabled());
    // By about 6.55 s the camera movement has ended and the normal screens are back in place of
    // the demo layer.
    g.seconds(3.0);
    EXPECT_FALSE(g.guns->cmeraAngl);
    EXPECT_TRUE(g.guns->AllScreens->activeSelf());
    EXPECT_FALSE(g.guns->GunSelection->activeSelf());
}

// The main menu reaches the gun screen only through its menu-level bases.
TEST(GunSelection, TheMainMenusWeaponShopTurnsTheShowroomOnAndDressesTheRifles)
{
    GunScreen g;
    g.open();
    // Stored after the screen opened, so the rifles still wear the base finish and the standard
    // scope until the menu's click has them dressed again.
    Keys::SniperSkin(2).set(g.prefs(), 2);
    Keys::TotalScopesUnlock.set(g.prefs(), 3);
    auto& menu = g.object("Navigation").addComponent<MainMenuHandler>();
    auto& shown = g.object("ShopScreen", nullptr, false);
    menu.ObjectOn.emplace_back(&shown);
    // Gives the newly added menu component a frame to start before it is clicked.
    g.frames(1);

    menu.WeaponShopClick(&g.orbit->gameObject());
    // Checks at 0.4 s and 0.6 s enclose the menu's delay: nothing has changed at the first, and
    // the screen, orbit, paint and scope have all changed by the second.
    g.seconds(0.4);
    EXPECT_FALSE(g.orbit->enabled()) << "the shop opens after the menu's delay";
    EXPECT_EQ(g.paint(2), kSkins[0]);
    g.seconds(0.2);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_TRUE(g.orbit->enabled());
    EXPECT_EQ(g.paint(2), kSkins[2]) << "the stored skin";
    EXPECT_TRUE(g.guns->GunTexturres[1].Scopes[3]->activeSelf()) << "the mounted scope";
    EXPECT_FALSE(g.guns->GunTexturres[1].Scopes[0]->activeSelf());
}
