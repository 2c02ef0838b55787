/*
 * Runs the gun screen of the menu: paging through the rifles, choosing and buying them and their
 * skins, mounting attachments, the orbit preview and the timed attachment demo. currentGun is the
 * rifle on display and selectedGun the one chosen; paging moves only the first. Purchases and
 * attachment choices write the save-data keys, then SkinsLoader() or Upgrades() rebuilds what is
 * visible from those keys. The preview loosens the limits of MobilemaxCamera, while the demo
 * switches that component off and lets update() move the camera, steered by demo() through
 * UpgradeItemNmae and cmeraAngl.
 */
#include "game/menus/armory/GunSelectionScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/UISystem.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/MenuUtil.h"
#include "game/menus/armory/MobilemaxCamera.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/WeaponModels.h"

#include <algorithm>

namespace {

template <class T> T* at(const std::vector<eng::Ref<T>>& list, int index)
{
    return index >= 0 && index < int(list.size()) ? list[size_t(index)].get() : nullptr;
}

// The save key holding the mounted grade of an attachment kind. Other names, such as the demo's
// "Return", give null, so callers must test the result.
const IntKey* gradeKey(const std::string& kind)
{
    if (kind == "Scope") return &Keys::TotalScopesUnlock;
    if (kind == "Supp") return &Keys::TotalSuppresrUnlock;
    if (kind == "Meg") return &Keys::TotalMegUnlock;
    if (kind == "Grip") return &Keys::TotalGripesUnlock;
    return nullptr;
}

// The camera station of each demo kind, as children of CameraAngle.
int stationOf(const std::string& kind)
{
    if (kind == "Scope") return 0;
    if (kind == "Supp") return 1;
    if (kind == "Meg") return 2;
    if (kind == "Grip") return 3;
    // "Return" ends here too; update() tests for that name itself and heads for CameraAngle
    // instead of one of its children.
    return -1;
}

// The Animator is looked up on the item's parent, not on the item; an item without a parent, or
// whose parent has no Animator, is left alone.
void setParentAnimator(const eng::Ref<eng::GameObject>& item, bool on)
{
    if (!item) return;
    if (eng::Transform* parent = item->transform().parent())
        if (auto* animator = parent->gameObject().getComponent<eng::Animator>()) animator->setEnabled(on);
}

} // namespace

// One record per rifle, with rifle n at GunTexturres[n - 1]. The Scopes, Meg, suppressors and Grip
// lists are indexed by grade, Textures and SOutline by skin number from 0. The locks, prices and
// storageSkins lists start at skin 1, because skin 0 is always owned, so skin 3 is found at index
// 2.
void GunSkinsClass::reflect(eng::Reflector& r)
{
    r.field("Name", Name);
    r.field("Scopes", Scopes);
    r.field("Meg", Meg);
    r.field("suppressors", suppressors);
    r.field("Grip", Grip);
    r.field("Textures", Textures);
    r.field("SOutline", SOutline);
    r.field("locks", locks);
    r.field("prices", prices);
    r.field("storageSkins", storageSkins);
}

GunSelectionScript::GunSelectionScript() = default;
GunSelectionScript::~GunSelectionScript() = default;

void GunSelectionScript::clickSound()
{
    MenuUtil::playClick(*this, ClickSound);
}

// Rifles count from 1 and the list from 0. Null means the content has no record for this rifle,
// which callers must allow for.
const GunSkinsClass* GunSelectionScript::skins(int rifle) const
{
    return rifle >= 1 && rifle <= int(GunTexturres.size()) ? &GunTexturres[size_t(rifle - 1)] : nullptr;
}

MobilemaxCamera* GunSelectionScript::orbit() const
{
    return MainCamera ? MainCamera->gameObject().getComponent<MobilemaxCamera>() : nullptr;
}

// ---- start

void GunSelectionScript::awake()
{
    // The display rifles are the mission's models: their meshes and paint
    // materials exist once per run, made by whichever scene needs them first.
    WeaponModels::registerAssets(engine());
}

void GunSelectionScript::start()
{
    engine().time().setTimeScale(1.0f);
    eng::PrefStore& p = MenuUtil::prefs(*this);
    // Every rifle is the player's from the first visit on; the prices stay for old saves.
    clickSound();
    // Must come before HideAllGuns(), which reads these flags to decide between the price and the
    // free display.
    for (int n = 1; n <= kRifles; ++n) Keys::GunStatus(n).set(p, 1);
    hideLocked();

    // The clamp keeps a saved number outside the rifles from being used as an index: 0 becomes
    // rifle 1.
    currentGun = selectedGun = std::clamp(Keys::GunSelected.get(p), 1, kRifles);
    Keys::GunStatus(1).set(p, 1);
    HideAllGuns(currentGun);
    SkinsLoader();
    Upgrades();
}

void GunSelectionScript::hideLocked()
{
    MenuUtil::show(BuyButton, false);
    MenuUtil::show(Locked, false);
    MenuUtil::setText(GunPriceText, "");
}

// Leaves the price text alone; GunStatus() fills it in, as only it knows which rifle is meant.
void GunSelectionScript::showLocked()
{
    MenuUtil::show(BuyButton, true);
    MenuUtil::show(Locked, true);
}

// ---- display

void GunSelectionScript::HideAllGuns(int n)
{
    // Despite the name, one rifle stays visible: all are hidden and then number n is shown. A
    // number out of range changes nothing, so the previous rifle remains.
    if (n < 1 || n > kRifles) return;
    // Repaints every rifle from the saved skins, so a skin that was only tried on through
    // skinClick() is dropped when the player pages.
    SkinsLoader();
    MenuUtil::showAll(Guns, false);
    MenuUtil::showAll(GunsSkins, false);
    currentGun = n;
    MenuUtil::showAt(Guns, n - 1, true);
    MenuUtil::showAt(GunsSkins, n - 1, true);
    GunStatus(n);
}

void GunSelectionScript::GunStatus(int n)
{
    // Rifle 1 is free whatever its key holds, and has no entry in the price list.
    if (n == 1) {
        hideLocked();
        return;
    }
    const int owned = Keys::GunStatus(n).get(MenuUtil::prefs(*this));
    if (owned == 1) {
        hideLocked();
    } else if (owned == 0) {
        showLocked();
        // Prices begin with rifle 2, hence n - 2: rifle 2 reads gunPrices[0]. With too short a
        // list the button shows without a new price.
        if (n - 2 >= 0 && n - 2 < int(gunPrices.size())) MenuUtil::setText(GunPriceText, std::to_string(gunPrices[size_t(n - 2)]));
    }
}

void GunSelectionScript::applyPaint(eng::Engine& engine, const std::string& material, const std::string& texture)
{
    if (material.empty()) return;
    eng::GraphicsAssets& assets = eng::GraphicsAssets::of(engine);
    // Changes are made on a copy, which is then registered under the same name.
    eng::Material m = *assets.material(material);
    // SkinsLoader() comes through here for each rifle at every page turn; leaving early when the
    // picture is already right spares the search through the scene's renderers below.
    if (m.mainTexture.path == texture) return;
    m.mainTexture.path = texture;
    assets.registerMaterial(material, m);
    // Renderers hold on to the material they last drew; give those showing this
    // one the new picture too.
    for (eng::MeshRenderer* r : engine.findObjectsOfType<eng::MeshRenderer>(true))
        if (!r->materials.empty() && r->materials.front().path == material) r->material().mainTexture.path = texture;
}

// Shows a skin without saving it. A rifle without a record or material, or a skin number beyond
// its textures, leaves the paint as it was, so a bad saved number does no indexing.
void GunSelectionScript::paint(int rifle, int skin)
{
    const GunSkinsClass* s = skins(rifle);
    if (!s || rifle > int(materials.size()) || skin < 0 || skin >= int(s->Textures.size())) return;
    applyPaint(engine(), materials[size_t(rifle - 1)].path, s->Textures[size_t(skin)].path);
}

// Brings all skin displays in line with the save data: paint, storage rifles, locks and outlines.
// It is called after anything that changes ownership or the chosen skin, and it also closes the
// purchase dialogs.
void GunSelectionScript::SkinsLoader()
{
    eng::PrefStore& p = MenuUtil::prefs(*this);
    for (int k = 1; k <= kRifles; ++k) {
        // Skin 0 is granted here on each pass, so skinBuyClick() finds it owned and never looks
        // for its price.
        Keys::SniperSkinStatus(k, 0).set(p, 1);
        const int s = Keys::SniperSkin(k).get(p);
        paint(k, s);
        MenuUtil::showAt(StorageGuns, k - 1, Keys::GunStatus(k).get(p) != 0);
        const GunSkinsClass* rec = skins(k);
        // Paint and storage display are already done by now; only the per-skin items need the
        // record.
        if (!rec) continue;
        for (int i = 1; i <= 3; ++i) {
            const bool owned = Keys::SniperSkinStatus(k, i).get(p) == 1;
            MenuUtil::showAt(rec->locks, i - 1, !owned);
            MenuUtil::showAt(rec->storageSkins, i - 1, owned);
        }
        // All four outlines go off before the saved one goes on, otherwise the previous choice
        // would stay marked as well.
        for (int i = 0; i < 4; ++i) MenuUtil::showAt(rec->SOutline, i, false);
        MenuUtil::showAt(rec->SOutline, s, true);
    }
    MenuUtil::showAll(BuyDia, false);
}

// The list of one attachment kind on one rifle. It points into GunTexturres, so it must not be
// kept across a change of that list. Unknown kinds and rifles give null.
std::vector<eng::Ref<eng::GameObject>>* GunSelectionScript::itemsOf(int rifle, const std::string& kind)
{
    if (rifle < 1 || rifle > int(GunTexturres.size())) return nullptr;
    GunSkinsClass& rec = GunTexturres[size_t(rifle - 1)];
    if (kind == "Scope") return &rec.Scopes;
    if (kind == "Supp") return &rec.suppressors;
    if (kind == "Meg") return &rec.Meg;
    if (kind == "Grip") return &rec.Grip;
    return nullptr;
}

// Mounts the saved grades on the rifles. The four keys carry no rifle number, so a grade applies
// to all rifles at once: scope grade 2 shows Scopes[2] in each record.
void GunSelectionScript::Upgrades()
{
    const eng::PrefStore& p = MenuUtil::prefs(*this);
    const int a = Keys::TotalScopesUnlock.get(p);
    const int b = Keys::TotalSuppresrUnlock.get(p);
    const int c = Keys::TotalMegUnlock.get(p);
    const int d = Keys::TotalGripesUnlock.get(p);
    // Hiding has to come first; done after the loop it would take away the items just shown.
    DisablesAllItems();
    for (GunSkinsClass& rec : GunTexturres) {
        MenuUtil::showAt(rec.Scopes, a, true);
        MenuUtil::showAt(rec.suppressors, b, true);
        MenuUtil::showAt(rec.Meg, c, true);
        MenuUtil::showAt(rec.Grip, d, true);
    }
    if (economy) economy->EconemyInitialize();
}

void GunSelectionScript::DisablesAllItems()
{
    // While UpgradeItemNmae names a kind, only that kind on the selected rifle is cleared, which
    // leaves its other attachments mounted for the demo. With any other name, such as "Return",
    // the loop below clears all kinds on all rifles.
    if (auto* items = itemsOf(selectedGun, UpgradeItemNmae)) {
        for (int i = 0; i < 4; ++i) MenuUtil::showAt(*items, i, false);
        return;
    }
    for (GunSkinsClass& rec : GunTexturres)
        for (auto* list : {&rec.Scopes, &rec.suppressors, &rec.Meg, &rec.Grip})
            for (int i = 0; i < 4; ++i) MenuUtil::showAt(*list, i, false);
}

// ---- paging, choosing, buying

void GunSelectionScript::LeftButtonClicked()
{
    clickSound();
    // Wraps round: left from rifle 1 goes to the last, and right from the last goes to 1.
    currentGun = currentGun <= 1 ? kRifles : currentGun - 1;
    HideAllGuns(currentGun);
}

void GunSelectionScript::RightButtonClicked()
{
    clickSound();
    currentGun = currentGun >= kRifles ? 1 : currentGun + 1;
    HideAllGuns(currentGun);
}

void GunSelectionScript::SelectButtonClicked()
{
    clickSound();
    eng::PrefStore& p = MenuUtil::prefs(*this);
    // Only an owned rifle becomes the choice; on a locked one the click sounds and nothing is
    // saved.
    if (Keys::GunStatus(currentGun).get(p) == 1 || currentGun == 1) {
        Keys::GunSelected.set(p, currentGun);
        selectedGun = currentGun;
    }
}

void GunSelectionScript::BuyButtonClicked()
{
    clickSound();
    if (currentGun - 2 < 0 || currentGun - 2 >= int(gunPrices.size())) return;  // rifle 1 has no price
    const int price = gunPrices[size_t(currentGun - 2)];
    eng::PrefStore& p = MenuUtil::prefs(*this);
    // Too little cash ends the purchase before any key is written; a balance equal to the price is
    // enough.
    if (Keys::UserCash.get(p) < price) {
        MenuUtil::show(NotEnoughCashDialog, true);
        return;
    }
    clickSound();
    hideLocked();
    Keys::GunStatus(currentGun).set(p, 1);
    if (economy) economy->AddCash(-price);
    // A bought rifle is also selected at once, in the save data and in selectedGun alike, which
    // must stay in step.
    Keys::GunSelected.set(p, currentGun);
    selectedGun = currentGun;
    SkinsLoader();
}

// Tries a skin on the rifle on display without writing a key. The next SkinsLoader() puts the
// saved one back.
void GunSelectionScript::skinClick(int skinNo)
{
    MenuUtil::showAll(BuyDia, false);
    paint(currentGun, skinNo);
}

void GunSelectionScript::skinBuyClick(int skinNo)
{
    clickSound();
    const int n = currentGun;
    const GunSkinsClass* rec = skins(n);
    if (!rec || skinNo < 0 || skinNo > 3) return;
    eng::PrefStore& p = MenuUtil::prefs(*this);
    const IntKey owned = Keys::SniperSkinStatus(n, skinNo);
    // An owned skin skips the whole block and is simply equipped below, at no cost.
    if (owned.get(p) == 0) {
        // A skin can be bought only for a rifle already owned; otherwise the warning shows and
        // nothing is charged.
        if (Keys::GunStatus(n).get(p) != 1) {
            MenuUtil::show(warningDia, true);
            return;
        }
        if (skinNo < 1 || skinNo > int(rec->prices.size())) return;
        const int price = rec->prices[size_t(skinNo - 1)];
        // Skin 3 is paid in gold, skins 1 and 2 in cash. prices holds all three in order, so skin
        // 3 costs prices[2] gold.
        if (skinNo == 3) {
            if (Keys::UserGold.get(p) < price) {
                MenuUtil::show(NotEnoughCashDialog, true);
                return;
            }
            owned.set(p, 1);
            if (economy) economy->AddGold(-price);
        } else {
            if (Keys::UserCash.get(p) < price) {
                MenuUtil::show(NotEnoughCashDialog, true);
                return;
            }
            owned.set(p, 1);
            if (economy) economy->AddCash(-price);
        }
    }
    // Reached only by skins owned before or paid for just now; each refusal above has returned
    // already.
    Keys::SniperSkin(n).set(p, skinNo);
    SkinsLoader();
}

// ---- left attachment bar

void GunSelectionScript::LeftBarArrowClick(eng::GameObject* animatorObject)
{
    clickSound();
    MenuUtil::showAll(LeftToggleBar, false);
    if (animatorObject)
        if (auto* a = animatorObject->getComponent<eng::Animator>()) a->setBool("ON", anim);
    // The click sends the present value and then flips it, so successive clicks alternate between
    // opening and closing. It flips even when there is no animator.
    anim = !anim;
}

void GunSelectionScript::leftBarInnerDisable(int bar)
{
    clickSound();
    MenuUtil::showAll(LeftToggleBar, false);
    MenuUtil::showAt(LeftToggleBar, bar, true);
}

void GunSelectionScript::LeftBarBack()
{
    MenuUtil::showAll(LeftToggleBar, false);
    // Puts the toggle back to its opening value, so the next arrow click sends "ON" as true
    // whatever came before.
    anim = true;
}

void GunSelectionScript::InstanceAttchmntNo(int IdNo)
{
    clickSound();
    // attchmntName must already hold the kind when this is called. An unknown kind saves nothing,
    // yet the attachments are still rebuilt from the keys.
    if (const IntKey* key = gradeKey(attchmntName)) key->set(MenuUtil::prefs(*this), IdNo);
    Upgrades();
}

// ---- orbit preview

void GunSelectionScript::PreviewClick()
{
    MenuUtil::show(AllScreens, false);
    // doubleClick means that the preview is open. A repeated click leaves the camera limits and
    // the left bar as they are.
    if (!doubleClick) {
        if (MobilemaxCamera* cam = orbit()) {
            // Equal minimum and maximum pin the distance at 1.5, while the wide limits let the
            // view tilt from -80 to 80.
            cam->minDistance = cam->maxDistance = 1.5f;
            cam->yMinLimit = -80;
            cam->yMaxLimit = 80;
        }
        LeftBarBack();
    }
    MenuUtil::show(previewHint, true);
    doubleClick = true;
}

void GunSelectionScript::onGUI()
{
    if (!doubleClick) return;
    const auto* ui = engine().system<eng::UISystem>();
    // While the preview is open the other screens are hidden, so a double click anywhere is taken
    // as the wish to leave it.
    if (ui && ui->pointerClickCount() == 2) ClosePreview();
}

void GunSelectionScript::ClosePreview()
{
    // Keeps a stray call from showing the screens and resetting the camera when no preview is
    // open.
    if (!doubleClick) return;
    MenuUtil::show(AllScreens, true);
    MenuUtil::show(previewHint, false);
    if (MobilemaxCamera* cam = orbit()) {
        cam->minDistance = cam->maxDistance = 2.1f;
        // Equal limits fix the tilt at 7, undoing the freedom PreviewClick() gave.
        cam->yMinLimit = cam->yMaxLimit = 7;
        // The showroom goes back to its own angle: the screens are drawn for it.
        cam->ReturnToRest();
    }
    doubleClick = false;
}

// ---- attachment demo

void GunSelectionScript::UpgradeDemo()
{
    // Takes the old attachment off first, so that demo() can reveal the new one. UpgradeItemNmae
    // and upgradeItemNo must be set before this call.
    DisablesAllItems();
    // The player may have paged elsewhere; the demo plays on the selected rifle, so that one is
    // put on display.
    HideAllGuns(selectedGun);
    // The orbit component would otherwise compete with update() for the camera's position.
    if (MobilemaxCamera* cam = orbit()) cam->setEnabled(false);
    // Child 4 is the starting point; children 0 to 3 are the stations of the four kinds.
    if (MainCamera && CameraAngle)
        if (eng::Transform* start = CameraAngle->child(4)) MainCamera->setPositionAndRotation(start->position(), start->rotation());
    cmeraAngl = true;
    startRoutine("demo", demo());
}

// Runs on a fixed timeline: screens hidden at once, the attachment revealed after 2 s, the camera
// sent back at 3.5 s, and screens and music restored at 6.5 s. update() moves the camera
// meanwhile.
eng::Routine GunSelectionScript::demo()
{
    MenuUtil::show(AllScreens, false);
    MenuUtil::show(GunSelection, true);
    if (Music) Music->pause();
    if (MusicSelection) MusicSelection->pause();
    co_await eng::Wait(2.0f);

    if (AttchmntSound) AttchmntSound->play();
    if (auto* items = itemsOf(selectedGun, UpgradeItemNmae)) {
        if (upgradeItemNo >= 0 && upgradeItemNo < int(items->size())) {
            const eng::Ref<eng::GameObject>& item = (*items)[size_t(upgradeItemNo)];
            setParentAnimator(item, true);
            MenuUtil::show(item, true);
            // Kept for sparkcall(), which places its sparks at this item.
            particlsPosition = item;
        }
    }
    co_await eng::Wait(1.5f);

    // Turns the camera round: from the next update on it heads for CameraAngle itself. The name of
    // the kind is lost by this, so the loop below switches off the parent animator of that grade
    // in all four kinds.
    UpgradeItemNmae = "Return";
    for (const char* kind : {"Scope", "Supp", "Meg", "Grip"})
        if (auto* items = itemsOf(selectedGun, kind))
            if (upgradeItemNo >= 0 && upgradeItemNo < int(items->size())) setParentAnimator((*items)[size_t(upgradeItemNo)], false);
    co_await eng::Wait(3.0f);

    cmeraAngl = false;
    MenuUtil::show(AllScreens, true);
    MenuUtil::show(GunSelection, false);
    // Both tracks were paused, but only one resumes: the selection music if one of these screens
    // is open, else the menu's.
    const bool selection = MenuUtil::isActive(SelectionDia) || MenuUtil::isActive(EvntDia) ||
                           MenuUtil::isActive(EvntBack) || MenuUtil::isActive(MissionBack);
    if (const eng::Ref<eng::AudioSource>& track = selection ? MusicSelection : Music) {
        track->unPause();
        // A track that had not been playing before the pause has nothing to resume, so it is
        // started.
        if (!track->isPlaying()) track->play();
    }
    LeftBarBack();
}

void GunSelectionScript::sparkcall()
{
    // Without a revealed item there is no place for the sparks, so the call does nothing.
    if (!sparkParticls || !particlsPosition) return;
    const eng::Transform& at = particlsPosition->transform();
    eng::GameObject& spark = engine().instantiate(*sparkParticls, at.position(), at.rotation());
    spark.setActive(true);
    // Each call makes a new copy, removed after 2 s so that copies don't pile up.
    engine().destroy(spark, 2.0f);
}

void GunSelectionScript::update()
{
    if (cmeraAngl && MainCamera && CameraAngle) {
        const float dt = engine().time().deltaTime();
        const int station = stationOf(UpgradeItemNmae);
        eng::Transform* goal = nullptr;
        float speed = 0.0f;
        if (station >= 0) {
            goal = CameraAngle->child(station);
            speed = 3.0f;
        } else if (UpgradeItemNmae == "Return") {
            goal = CameraAngle.get();
            speed = 2.0f;
        }
        if (goal) {
            // The camera covers this share of the remaining way each frame, so it slows as it
            // nears the goal: at 60 frames a second and speed 3 the share is 0.05. Clamping stops
            // a long frame from overshooting: 0.5 s would give 1.5.
            const float t = dt * speed;
            MainCamera->setPosition(eng::Lerp(MainCamera->position(), goal->position(), eng::Clamp01(t)));
            MainCamera->setRotation(eng::Slerp(MainCamera->rotation(), goal->rotation(), eng::Clamp01(t)));
        }
    }
    // Checked in each update because a rewarded video can become ready, or stop being so, while
    // the screen is open.
    MenuUtil::showAll(VideoButtomBar, MenuUtil::rewardedVideoReady(*this));
}

// ---- content

void GunSelectionScript::reflectState(eng::Reflector& r)
{
    // These change as the player acts, and are listed apart from the authored references in
    // reflect().
    Base::reflectState(r);
    r.field("selectedGun", selectedGun);
    r.field("currentGun", currentGun);
    r.field("doubleClick", doubleClick);
}

void GunSelectionScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("economy", economy);
    r.field("ClickSound", ClickSound);
    r.field("AttchmntSound", AttchmntSound);
    r.field("Music", Music);
    r.field("MusicSelection", MusicSelection);
    r.field("warningDia", warningDia);
    r.field("BuyButton", BuyButton);
    r.field("Locked", Locked);
    r.field("VideoButtomBar", VideoButtomBar);
    r.field("NotEnoughCashDialog", NotEnoughCashDialog);
    r.field("Guns", Guns);
    r.field("GunsSkins", GunsSkins);
    r.field("StorageGuns", StorageGuns);
    r.field("GunPriceText", GunPriceText);
    r.field("gunPrices", gunPrices);
    r.field("materials", materials);
    r.field("GunTexturres", GunTexturres);
    r.field("BuyDia", BuyDia);
    r.field("LeftToggleBar", LeftToggleBar);
    r.field("CameraAngle", CameraAngle);
    r.field("MainCamera", MainCamera);
    r.field("AllScreens", AllScreens);
    r.field("previewHint", previewHint);
    r.field("GunSelection", GunSelection);
    r.field("sparkParticls", sparkParticls);
    r.field("SelectionDia", SelectionDia);
    r.field("EvntDia", EvntDia);
    r.field("EvntBack", EvntBack);
    r.field("MissionBack", MissionBack);
}

void GunSelectionScript::registerMethods(eng::MethodTable<GunSelectionScript>& m)
{
    // Both belong to the class, not to an instance, so they are registered by address, apart from
    // the methods.
    m.addStatic("UpgradeItemNmae", &UpgradeItemNmae, std::string()).addStatic("upgradeItemNo", &upgradeItemNo, 0);
    m.add("LeftButtonClicked", &GunSelectionScript::LeftButtonClicked)
        .add("RightButtonClicked", &GunSelectionScript::RightButtonClicked)
        .add("SelectButtonClicked", &GunSelectionScript::SelectButtonClicked)
        .add("BuyButtonClicked", &GunSelectionScript::BuyButtonClicked)
        .add("skinClick", &GunSelectionScript::skinClick)
        .add("skinBuyClick", &GunSelectionScript::skinBuyClick)
        .add("PreviewClick", &GunSelectionScript::PreviewClick)
        .add("ClosePreview", &GunSelectionScript::ClosePreview)
        .add("LeftBarArrowClick", &GunSelectionScript::LeftBarArrowClick)
        .add("leftBarInnerDisable", &GunSelectionScript::leftBarInnerDisable)
        .add("InstanceAttchmntName", &GunSelectionScript::InstanceAttchmntName)
        .add("InstanceAttchmntNo", &GunSelectionScript::InstanceAttchmntNo)
        .add("HideAllGuns", &GunSelectionScript::HideAllGuns)
        .add("SkinsLoader", &GunSelectionScript::SkinsLoader)
        .add("Upgrades", &GunSelectionScript::Upgrades)
        .add("UpgradeDemo", &GunSelectionScript::UpgradeDemo)
        .add("sparkcall", &GunSelectionScript::sparkcall)
        .add("clickSound", &GunSelectionScript::clickSound);
}
