/*
 * Decides which of the player's weapons is in hand and carries out the change from one to another.
 * start gathers the camera, player and weapon components and draws the first weapon. Each frame
 * update turns input into requests, and these, like the menu buttons and the timed routines, go
 * through startSelect to the SelectWeapon routine. That routine lowers the old weapon, waits, then
 * activates the new one and puts the rest away. currentWeapon holds the slot in weaponOrder, where
 * slot 0 is the empty hands, and switchTime starts the pause during which further input is
 * ignored.
 */
#include "game/weapons/PlayerWeapons.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/prefs/PrefsSystem.h"
#include "game/kit/CameraControl.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/Ironsights.h"
#include "game/kit/KitInput.h"
#include "game/kit/WeaponPickup.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/WeaponBehavior.h"

PlayerWeapons::PlayerWeapons() { maxWeapons = 10; }
PlayerWeapons::~PlayerWeapons() = default;

float PlayerWeapons::now() const { return engine().time().time(); }

float PlayerWeapons::sinceLevelLoad() const { return engine().time().timeSinceLevelLoad(); }

// Gives null for an index out of range, an empty slot or an object without a WeaponBehavior, so
// callers can pass any index and test only the result.
WeaponBehavior* PlayerWeapons::behaviourAt(int index) const
{
    if (index < 0 || index >= int(weaponOrder.size())) return nullptr;
    const auto& obj = weaponOrder[size_t(index)];
    return obj ? obj->getComponent<WeaponBehavior>() : nullptr;
}

void PlayerWeapons::startSelect(int index, bool isOffhandThrow, bool endOffhandThrow)
{
    startRoutine("SelectWeapon", SelectWeapon(index, isOffhandThrow, endOffhandThrow));
}

void PlayerWeapons::StartSelectWeapon(int weapon) { startSelect(weapon, false, false); }

// --- Before the first frame ------------------------------------------------

void PlayerWeapons::start()
{
    eng::Engine& e = engine();
    // 1 means the next secondaryWeapon call draws slot 1; 2 means it goes back to the main weapon.
    weaponval = 1;
    myTransform = &transform();
    eng::Camera* cam = eng::Camera::main(e);
    CameraControl* camControl = cam ? cam->gameObject().getComponent<CameraControl>() : nullptr;
    // The main camera's own CameraControl is preferred, then any in the scene. Its transform
    // becomes the one that lateUpdate follows, with the bare camera as the last resort.
    if (!camControl) camControl = e.findObjectOfType<CameraControl>();
    CameraControlComponent = camControl;
    if (camControl) mainCamTransform = &camControl->transform();
    else if (cam) mainCamTransform = &cam->transform();
    if (playerObj) {
        InputComponent = playerObj->getComponent<KitInput>();
        FPSWalkerComponent = playerObj->getComponent<FPSRigidBodyWalker>();
        FPSPlayerComponent = playerObj->getComponent<FPSPlayer>();
        IronsightsComponent = playerObj->getComponent<Ironsights>();
    }

    CurrentWeaponBehaviorComponent = behaviourAt(firstWeapon);
    backupBehaviour_ = behaviourAt(backupWeapon);

    weaponBehaviors.clear();
    // true takes in inactive children too, which matters because weapons that are put away are
    // inactive.
    for (WeaponBehavior* w : gameObject().getComponentsInChildren<WeaponBehavior>(true)) weaponBehaviors.emplace_back(w);
    aSources.clear();
    // The order of these sources counts: holdEffectsSoundWhilePaused pauses the one at index 1.
    for (eng::AudioSource* s : gameObject().getComponents<eng::AudioSource>()) aSources.emplace_back(s);
    if (playerObj) {
        auto& voice = playerObj->addComponent<eng::AudioSource>();
        voice.spatialBlend = 0.0f;
        voice.playOnAwake = false;
    }

    if (FPSPlayerComponent && FPSPlayerComponent->ammoGuiObj) {
        ammoGuiObjInstance = &e.instantiate(*FPSPlayerComponent->ammoGuiObj, eng::Vec3(0.0f), transform().rotation());
        ammoGuiObjInstance->setActive(true);  // the template itself stays hidden
    }

    // Each weapon must know its slot before grenadeWeapon is read from weaponNumber just below.
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (WeaponBehavior* w = behaviourAt(int(i))) w->weaponNumber = int(i);

    currentGrenade = 0;
    GrenadeWeaponBehaviorComponent = grenadeOrder.empty() || !grenadeOrder[0]
                                         ? nullptr
                                         : grenadeOrder[0]->getComponent<WeaponBehavior>();
    if (GrenadeWeaponBehaviorComponent) grenadeWeapon = GrenadeWeaponBehaviorComponent->weaponNumber;

    // Less than 2 s into the level the selection does not wait, so the first
    // weapon is drawn during this call.
    const WeaponBehavior* first = behaviourAt(firstWeapon);
    // Falls back to the empty hands when the first weapon is missing or not owned.
    startSelect(first && first->haveWeapon ? firstWeapon : 0, false, false);

    // The backup weapon can't be dropped and takes no place in the total, so its flags must be set
    // before the count below.
    if (backupBehaviour_) {
        backupBehaviour_->droppable = false;
        backupBehaviour_->addsToTotalWeaps = false;
    }
    UpdateTotalWeapons();

    // Looks for a sun only if none was assigned, and takes the first active directional light it
    // meets.
    if (!sunLightObj)
        for (eng::Light* light : e.findObjectsOfType<eng::Light>())
            if (light->type == eng::LightType::Directional && light->gameObject().activeInHierarchy()) {
                sunLightObj = &light->transform();
                break;
            }

    // Comes last, so the first selection above still went by the haveWeapon flags the weapons
    // started with.
    GiveAllWeaponsAndAmmo();
}

// --- Selection ---------------------------------------------------------------

void PlayerWeapons::setSprintClip(eng::Animation* anim, const WeaponBehavior* weapon, bool toEnd, float speed,
                                  bool fade)
{
    // Puts the sprint clip at its start or its end. Without fade that is all, and speed goes
    // unused; with fade the clip also plays from there, and a negative speed from the end runs it
    // backwards. The fade is so short that the pose changes at once.
    if (!anim || !weapon) return;
    const char* name = weapon->PistolSprintAnim ? "PistolSprinting" : "RifleSprinting";
    eng::AnimationState* s = anim->state(name);
    if (!s) return;
    s->setNormalizedTime(toEnd ? 1.0f : 0.0f);
    if (!fade) return;
    s->setSpeed(speed);
    anim->crossFade(name, 0.00025f);
}

// Works in two halves around a short wait. Before it the outgoing weapon is checked, silenced and
// lowered; after it the slots are walked once, activating the chosen weapon and putting away the
// others. A refused request ends before anything is lowered.
eng::Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow)
{
    WeaponBehavior* target = behaviourAt(index);
    WeaponBehavior* outgoing = CurrentWeaponBehaviorComponent.get();
    eng::Camera* cam = eng::Camera::main(engine());
    CameraAnimationComponent = mainCamTransform ? mainCamTransform->gameObject().getComponent<eng::Animation>()
                               : cam                 ? cam->gameObject().getComponent<eng::Animation>()
                                                     : nullptr;
    WeaponMeshAnimationComponent =
        outgoing && outgoing->weaponMesh ? outgoing->weaponMesh->getComponent<eng::Animation>() : nullptr;
    const WeaponBehavior* currentObj = behaviourAt(currentWeapon);
    WeaponObjAnimationComponent = currentObj ? currentObj->gameObject().getComponent<eng::Animation>() : nullptr;
    // Cleared ahead of the refusals below, so even a refused selection uses up the request that
    // cycleWeapons would read as "next".
    dropWeapon = false;

    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (!target) co_return;
    // Slot 0 needs no ownership, so the hands can be chosen at any time. A weapon outside the
    // cycle, such as a grenade may be, comes out only for an offhand throw. Nothing changes while
    // the walker hides the weapon or a grenade is being pulled.
    if ((!target->haveWeapon && index != 0) || (!target->cycleSelect && !isOffhandThrow) ||
        (walker && walker->hideWeapon) || pullGrenadeState)
        co_return;

    // Once a real weapon is chosen, cycleWeapons no longer stops at the hands because it asks for
    // haveWeapon. Choosing slot 0 directly still works through the exception above.
    if (index != 0)
        if (WeaponBehavior* hands = behaviourAt(0)) hands->haveWeapon = false;

    if (outgoing && outgoing->useLight) {
        if (outgoing->lightConeMesh) outgoing->lightConeMesh->setEnabled(false);
        if (outgoing->spot) outgoing->spot->setEnabled(false);
        if (outgoing->point) outgoing->point->setEnabled(false);
    }

    Ironsights* iron = IronsightsComponent.get();
    eng::Animation* meshAnim = WeaponMeshAnimationComponent.get();
    // A weapon that loads in parts, say 1 round into a clip of 5, may be caught in the middle of
    // its reload: its mesh goes back to Neutral and the count starts over. One that loads all 5 at
    // once skips this. It must come before reloading is cleared, since it tests that flag.
    if (outgoing && outgoing->bulletsToReload != outgoing->bulletsPerClip && meshAnim && meshAnim->state("Neutral") &&
        iron && iron->reloading) {
        meshAnim->state("Neutral")->setSpeed(1.5f);
        meshAnim->play("Neutral");
        outgoing->bulletsReloaded = 0;
    }

    if (iron) iron->reloading = false;
    // Otherwise the reload would go on running for a weapon that is no longer in hand.
    if (outgoing) outgoing->stopRoutine("Reload");
    switchTime = now();

    if (sinceLevelLoad() > 1.0f)
        if (eng::Animation* camAnim = CameraAnimationComponent.get(); camAnim && camAnim->state("CameraSwitch")) {
            camAnim->state("CameraSwitch")->setSpeed(1.0f);
            // Rewound so that a second switch in quick succession plays the camera movement from
            // its beginning.
            camAnim->rewind("CameraSwitch");
            camAnim->crossFade("CameraSwitch", 0.1f);
        }

    const bool running = walker && (walker->canRun || walker->proneMove);
    // While running or moving prone the clip is only set to its end, the lowered pose; otherwise
    // it plays forward from its start to lower the weapon.
    if (running) setSprintClip(WeaponObjAnimationComponent.get(), outgoing, true, 0.0f, false);
    else setSprintClip(WeaponObjAnimationComponent.get(), outgoing, false, 1.5f, true);

    if (sinceLevelLoad() > 2.0f) {
        // A vertical weapon moves by -1.2 in an ordinary switch. An offhand throw, any other
        // weapon or no outgoing weapon gives -2.0.
        if (iron) iron->switchMove = outgoing && outgoing->verticalWeapon && !isOffhandThrow ? -1.2f : -2.0f;
        co_await eng::Wait(0.2f);
    }

    for (size_t i = 0; i < weaponOrder.size(); ++i) {
        eng::GameObject* obj = weaponOrder[i].get();
        if (!obj) continue;
        CurWeaponObjAnimationComponent = obj->getComponent<eng::Animation>();
        WeaponBehavior* w = obj->getComponent<WeaponBehavior>();
        if (int(i) == index) {
            // The sights, the player and the camera are all pointed at the new weapon, and its
            // object is activated, before InitializeWeapon runs.
            if (iron) {
                iron->gun = &obj->transform();
                iron->gunObj = obj;
                iron->WeaponBehaviorComponent = w;
            }
            if (FPSPlayerComponent) FPSPlayerComponent->WeaponBehaviorComponent = w;
            if (CameraControlComponent) CameraControlComponent->gun = obj;
            CurrentWeaponBehaviorComponent = w;
            obj->setActive(true);
            if (w) {
                if (endOffhandThrow) {
                    w->isOffhandThrow = true;
                    // Shortens the input pause after a throw: the 0.87 s counted by updateTimers
                    // then end 0.37 s from now.
                    switchTime = now() - 0.5f;
                }
                w->InitializeWeapon();
            }
            currentWeapon = index;
            const eng::Vec3 p = obj->transform().localPosition();
            // Starts the weapon low: a local height of 0 becomes -0.3 and 0.1 becomes -0.1.
            obj->transform().setLocalPosition({p.x, p.y + (p.y - 0.3f), p.z});
            if (sinceLevelLoad() > 2.0f && iron) iron->switchMove = 0.0f;
            // Asked again because the player may have started or stopped running during the wait.
            // From the clip's end, 1.5 keeps the running pose, while -1.5 plays back to the start
            // and raises the weapon.
            const bool run = walker && (walker->canRun || walker->proneMove);
            setSprintClip(CurWeaponObjAnimationComponent.get(), w, true, run ? 1.5f : -1.5f, true);
        } else {
            // A weapon put away waits at the holder's position in the sprint pose, ready to be
            // raised when it is next chosen.
            obj->transform().setPosition(transform().position());
            setSprintClip(CurWeaponObjAnimationComponent.get(), w, true, 0.0f, false);
            if (w) w->sprintState = true;
            obj->setActive(false);
        }
    }
}

void PlayerWeapons::UpdateTotalWeapons()
{
    totalWeapons = 0;
    // Starts at 1 to leave out the hands. With slots 1, 3 and 4 owned and slot 1 the backup
    // weapon, the total is 2.
    for (int i = 1; i < int(weaponOrder.size()); ++i)
        if (const WeaponBehavior* w = behaviourAt(i); w && w->haveWeapon && w->addsToTotalWeaps) ++totalWeapons;
}

void PlayerWeapons::GiveAllWeaponsAndAmmo()
{
    // Works from the list filled in start, so it reaches every weapon below this object whether or
    // not it has a slot in weaponOrder.
    for (auto& w : weaponBehaviors)
        if (w) {
            w->haveWeapon = true;
            w->ammo = w->maxAmmo;
        }
}

void PlayerWeapons::GunLoadOkClick()
{
    auto* prefs = engine().system<eng::PrefsSystem>();
    GunNo = prefs ? Keys::GunSelected.get(prefs->store()) : Keys::GunSelected.def;
    // The stored gun number counts from 0 while slot 0 holds the hands, hence the + 1: gun 2 is
    // slot 3. weapongpickupNumber keeps that slot for secondaryWeapon and knifeAfterDie.
    startSelect(GunNo + 1, false, false);
    WeaponPickup::weapongpickupNumber = GunNo + 1;
    // Must follow startSelect, which still needs the old slot to find the animation of the weapon
    // being lowered.
    currentWeapon = GunNo + 1;
}

void PlayerWeapons::secondaryWeapon()
{
    // Swaps between slot 1 and the main weapon, each call setting weaponval for the opposite move
    // next time.
    if (weaponval == 2) {
        startSelect(WeaponPickup::weapongpickupNumber, false, false);
        weaponval = 1;
    } else if (weaponval == 1) {
        startSelect(1, false, false);
        weaponval = 2;
    }
}

void PlayerWeapons::UnarmedCallOnComplete() { startSelect(0, false, false); }

void PlayerWeapons::knifeAfterDie()
{
    // Restores ownership without drawing anything. Slot 1 comes back as a weapon that can't be
    // dropped and the main one as one that can; weaponval 2 makes the next secondaryWeapon call
    // draw the main weapon. The count comes after both flags are set.
    currentWeapon = WeaponPickup::weapongpickupNumber;
    if (WeaponBehavior* backup = behaviourAt(1)) {
        backup->haveWeapon = true;
        backup->droppable = false;
    }
    if (WeaponBehavior* primary = behaviourAt(WeaponPickup::weapongpickupNumber)) {
        primary->haveWeapon = true;
        primary->droppable = true;
    }
    deadDropped = false;
    weaponval = 2;
    UpdateTotalWeapons();
}

void PlayerWeapons::ReloadWeaponNull() { startRoutine("ReloadTime", ReloadTime()); }

eng::Routine PlayerWeapons::DisplayGrenadeSwitch()
{
    // Shows the newly chosen grenade for a second, then returns to the weapon noted in
    // prevWepToGrenIndex.
    co_await eng::Wait(1.0f);
    startSelect(prevWepToGrenIndex, false, true);
}

eng::Routine PlayerWeapons::ReloadTime()
{
    // The pause between shots: after 1 s the rifle gives way to the empty hands, and after
    // reloadTime more it is drawn again. With a reloadTime of 2 the rifle is called back 3 s after
    // the routine began.
    co_await eng::Wait(1.0f);
    startSelect(0, false, false);
    if (FPSPlayer* player = FPSPlayerComponent.get()) {
        // Leaves the scope view as the rifle goes down, so the pause is seen through the normal
        // camera.
        if (player->ScopeZoom) player->ScopeZoom->setActive(false);
        if (player->ZoomCamera) player->ZoomCamera->setEnabled(true);
    }
    co_await eng::Wait(reloadTime);
    // The last shot of a mission leaves the rifle lowered.
    const bool missionOver = KitGameplay::count == KitGameplay::enemycount || KitGameplay::isgameover;
    if (!missionOver) startSelect(GunNo + 1, false, false);
}

// --- Every frame -------------------------------------------------------------

bool PlayerWeapons::inputAllowed() const
{
    // Also keeps input out of the first 2 s of a level, when SelectWeapon skips its wait.
    if (sinceLevelLoad() <= 2.0f || engine().time().timeScale() <= 0.0f || switching) return false;
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    // Refuses only when the player is off the ground with the sprint active; a plain jump still
    // allows a change.
    if (walker && !(walker->grounded || !walker->sprintActive)) return false;
    if (walker && walker->holdingObject) return false;
    const WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
    const float hitPoints = FPSPlayerComponent ? FPSPlayerComponent->hitPoints : 100.0f;
    // Firing blocks a change, except once hit points are below 1. Without a player component 100
    // is assumed, so firing blocks as usual.
    return !(current && current->shooting) || hitPoints < 1.0f;
}

void PlayerWeapons::update()
{
    if (grenadeThrownState) {
        startSelect(prevWepToGrenIndex, false, true);
        pullGrenadeState = false;
        grenadeThrownState = false;
        offhandThrowActive = false;
    }

    // The handlers called here use InputComponent without testing it, so they must stay behind
    // this check.
    if (InputComponent && inputAllowed()) {
        grenadeTypeChange();
        offhandThrow();
        // Grenades are still handled while the sprint pose is changing; dropping and switching
        // wait for it to end.
        if (!sprintSwitching) {
            dropTriggers();
            cycleWeapons();
            directSelection();
        }
    }

    // Runs after the input, so a selection made in this frame already blocks input in the next.
    updateTimers();
    holdEffectsSoundWhilePaused();
}

void PlayerWeapons::grenadeTypeChange()
{
    if (!InputComponent->selectGrenPress || displayingGrenade || grenadeOrder.empty()) return;
    auto usable = [](const WeaponBehavior* g) { return g && g->haveWeapon && g->ammo >= 1; };
    auto grenadeAt = [&](size_t i) -> WeaponBehavior* {
        return i < grenadeOrder.size() && grenadeOrder[i] ? grenadeOrder[i]->getComponent<WeaponBehavior>() : nullptr;
    };
    // Only the next type is tried, wrapping from the last to the first. With three types the order
    // is 0, 1, 2, 0; if the next one is not owned or has run out, the choice stays where it is.
    if (size_t(currentGrenade) + 1 >= grenadeOrder.size()) {
        if (usable(grenadeAt(0))) currentGrenade = 0;
    } else if (usable(grenadeAt(size_t(currentGrenade) + 1))) {
        ++currentGrenade;
    }
    GrenadeWeaponBehaviorComponent = grenadeAt(size_t(currentGrenade));
    if (!usable(GrenadeWeaponBehaviorComponent.get())) return;
    grenadeWeapon = GrenadeWeaponBehaviorComponent->weaponNumber;
    // Noted before the grenade is drawn, since SelectWeapon will overwrite currentWeapon.
    prevWepToGrenIndex = currentWeapon;
    displayingGrenade = true;
    grenDisplayTime = now();
    startSelect(grenadeWeapon, true, false);
    startRoutine("DisplayGrenadeSwitch", DisplayGrenadeSwitch());
}

void PlayerWeapons::offhandThrow()
{
    // Needs a grenade with ammunition that is not already in hand, and waits while one is being
    // displayed or pulled.
    const WeaponBehavior* grenade = GrenadeWeaponBehaviorComponent.get();
    if (currentWeapon == grenadeWeapon || !grenade || grenade->ammo < 1 || displayingGrenade ||
        !InputComponent->grenadeHold || pullGrenadeState)
        return;
    offhandThrowActive = true;
    prevWepToGrenIndex = currentWeapon;
    startSelect(grenadeWeapon, true, false);
    // Set only after startSelect, because SelectWeapon refuses every request while this flag is on
    // and makes that check during the call.
    pullGrenadeState = true;
    grenadeThrownState = false;
}

void PlayerWeapons::cycleWeapons()
{
    if (CameraControlComponent && CameraControlComponent->thirdPersonActive) return;
    if (engine().time().timeScale() <= 0.0f) return;
    const KitInput& in = *InputComponent;
    // If both directions are asked for in one frame, previous wins. A drop counts as next,
    // provided some counted weapon is left.
    const bool previous = in.mouseWheel < 0.0f || in.selectPrevPress || in.xboxDpadLeftPress;
    const bool next = !previous && (in.mouseWheel > 0.0f || in.selectNextPress || in.xboxDpadRightPress ||
                                    (dropWeapon && totalWeapons != 0));
    if (!previous && !next) return;

    const int last = int(weaponOrder.size()) - 1;
    auto selectable = [&](int i, bool skipBackup) {
        const WeaponBehavior* w = behaviourAt(i);
        return w && w->haveWeapon && w->cycleSelect && i != currentWeapon && !(skipBackup && i == backupWeapon);
    };
    int found = -1;
    if (previous) {
        // Searches down from the current slot, then wraps round from the last. With slots 1, 3 and
        // 4 owned and 1 in hand, the first loop finds nothing and the second gives 4.
        for (int i = currentWeapon; i >= 0 && found < 0; --i)
            if (selectable(i, false)) found = i;
        for (int i = last; i >= 0 && found < 0; --i)
            if (selectable(i, false)) found = i;
    } else {
        // Right after a drop the next weapon is never the backup weapon.
        const bool skipBackup = dropWeapon;
        if (currentWeapon < last)
            for (int i = currentWeapon; i <= last && found < 0; ++i)
                if (selectable(i, skipBackup)) found = i;
        // The wrap may stop short of the last slot, as that one was either tried by the loop above
        // or is the weapon in hand. From slot 4 of 0 to 4 it starts again at 0.
        for (int i = 0; i <= last - 1 && found < 0; ++i)
            if (selectable(i, skipBackup)) found = i;
    }
    if (found >= 0) startSelect(found, false, false);
}

void PlayerWeapons::directSelection()
{
    const KitInput& in = *InputComponent;
    const bool keys[] = {in.holsterPress,     in.selectWeap1Press, in.selectWeap2Press, in.selectWeap3Press,
                         in.selectWeap4Press, in.selectWeap5Press, in.selectWeap6Press, in.selectWeap7Press,
                         in.selectWeap8Press, in.selectWeap9Press};
    // The first key found decides and ends the search, so of several keys pressed together the
    // lowest slot wins. Keys beyond the end of weaponOrder are passed over.
    for (int index = 0; index < 10; ++index) {
        if (!keys[index] || index >= int(weaponOrder.size())) continue;
        if (index != currentWeapon) startSelect(index, false, false);
        return;
    }
}

void PlayerWeapons::updateTimers()
{
    const float t = now();
    // A switch begun at 10 s holds off input until 10.87 s, which covers the 0.2 s wait and the
    // raising of the new weapon.
    switching = t < switchTime + 0.87f;
    // The 2 s outlast the 1 s display in DisplayGrenadeSwitch, so no throw or change of type
    // begins until the old weapon is on its way back.
    if (t > grenDisplayTime + 2.0f) displayingGrenade = false;
    sprintSwitching = t < sprintSwitchTime + 0.44f;
}

void PlayerWeapons::holdEffectsSoundWhilePaused()
{
    if (aSources.size() < 2 || !aSources[1]) return;
    eng::AudioSource& effects = *aSources[1];
    const float scale = engine().time().timeScale();
    // audioPaused records that the sound was stopped here, so one that was already silent before
    // the pause is not started afterwards.
    if (scale == 0.0f && effects.isPlaying()) {
        effects.pause();
        audioPaused = true;
    } else if (scale > 0.0f && audioPaused) {
        // Played again from its start; the held voices are dropped.
        effects.stop();
        effects.play();
        audioPaused = false;
    }
}

void PlayerWeapons::lateUpdate()
{
    // Done in the late pass so the weapons take the position the camera reached in this frame's
    // updates.
    if (mainCamTransform) transform().setPosition(mainCamTransform->position());
}

void PlayerWeapons::reflectState(eng::Reflector& r)
{
    // These values change during play, unlike the assigned set-up that reflect lists below.
    Base::reflectState(r);
    r.field("switching", switching);
    r.field("sprintSwitching", sprintSwitching);
    r.field("dropWeapon", dropWeapon);
    r.field("GunNo", GunNo);
    r.field("weaponval", weaponval);
}

void PlayerWeapons::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("playerObj", playerObj);
    r.field("firstWeapon", firstWeapon);
    r.field("grenadeOrder", grenadeOrder);
    r.field("waterMuzzleFlashColor", waterMuzzleFlashColor);
    r.field("shadeColor", shadeColor);
    r.field("sunLightObj", sunLightObj);
    r.field("reloadTime", reloadTime);
}

void PlayerWeapons::registerMethods(eng::MethodTable<PlayerWeapons>& m)
{
    m.addStatic("deadDropped", &deadDropped, false);
    // The name "SelectWeapon" leads to the wrapper that takes only a slot, not to the routine with
    // its two throw flags.
    m.add("SelectWeapon", &PlayerWeapons::StartSelectWeapon);
    m.add("UpdateTotalWeapons", &PlayerWeapons::UpdateTotalWeapons);
    m.add("GiveAllWeaponsAndAmmo", &PlayerWeapons::GiveAllWeaponsAndAmmo);
    m.add("GunLoadOkClick", &PlayerWeapons::GunLoadOkClick);
    m.add("secondaryWeapon", &PlayerWeapons::secondaryWeapon);
    m.add("UnarmedCallOnComplete", &PlayerWeapons::UnarmedCallOnComplete);
    m.add("knifeAfterDie", &PlayerWeapons::knifeAfterDie);
    m.add("ReloadWeaponNull", &PlayerWeapons::ReloadWeaponNull);
    m.add("DropWeapon", &PlayerWeapons::DropWeapon);
}
