// Dropping weapons: on the drop button, on the player's death, or to make
// room when a pick-up is taken (WeaponPickup calls DropWeapon).
#include "game/weapons/PlayerWeapons.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/KitInput.h"
#include "game/kit/WeaponPickup.h"
#include "game/weapons/WeaponBehavior.h"

void PlayerWeapons::dropTriggers()
{
    const KitInput& in = *InputComponent;
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
    if ((in.dropPress || in.xboxDpadDownPress) && currentWeapon != 0 && !pullGrenadeState &&
        !(walker && walker->sprintActive)) {
        // A weapon from a pick-up that stays in the world is not thrown away, and a
        // primary already on the ground leaves nothing to drop: the weapon in hand stays.
        const WeaponBehavior* primary = behaviourAt(WeaponPickup::weapongpickupNumber);
        if (current && current->droppable && !current->dropWillDupe && primary && primary->haveWeapon)
            DropWeapon(WeaponPickup::weapongpickupNumber);
    }
    if (FPSPlayerComponent && FPSPlayerComponent->hitPoints < 1.0f && !deadDropped) {
        if (current) {
            current->droppable = true;
            if (current->muzzleFlash)
                if (auto* flash = current->muzzleFlash->gameObject().getComponent<eng::MeshRenderer>())
                    flash->setEnabled(false);
        }
        deadDropped = true;
        DropWeapon(currentWeapon);
    }
}

void PlayerWeapons::DropWeapon(int weapon)
{
    WeaponBehavior* dropped = behaviourAt(weapon);
    if (!dropped) return;
    dropped->haveWeapon = false;
    if (aSources.size() > 1 && aSources[1]) aSources[1]->stop();

    const float forward = FPSWalkerComponent ? FPSWalkerComponent->inputY : 0.0f;
    float strength;
    if (deadDropped) strength = forward > 0.0f ? 4.0f : 2.0f;
    else strength = forward > 0.0f ? 8.0f : forward < 0.0f ? 2.0f : 4.0f;

    // The next frame's cycling then selects the next weapon, never the backup.
    if (currentWeapon != 0 && (deadDropped || currentWeapon != backupWeapon)) dropWeapon = true;
    UpdateTotalWeapons();

    if (dropped->weaponDropObj) {
        const eng::Transform* player = playerObj ? &playerObj->transform() : &transform();
        const eng::Vec3 camPos = mainCamTransform ? mainCamTransform->position() : transform().position();
        const eng::Quat camRot = mainCamTransform ? mainCamTransform->rotation() : transform().rotation();
        const eng::Vec3 playerForward = player->forward();
        eng::GameObject& copy = engine().instantiate(*dropped->weaponDropObj,
                                                     camPos + playerForward * 0.25f - eng::Axes::Up * 0.25f, camRot);
        copy.setActive(true);
        if (auto* body = copy.getComponent<eng::Rigidbody>()) {
            eng::Random& rnd = engine().random();
            body->addForce(playerForward * strength, eng::ForceMode::Impulse);
            const float spinUp = rnd.value() > 0.5f ? 7.0f : -7.0f;
            const float spinRight = rnd.value() > 0.5f ? 7.0f : -7.0f;
            body->addRelativeTorque(eng::Axes::Up * spinUp, eng::ForceMode::Impulse);
            body->addRelativeTorque(eng::Axes::Right * spinRight, eng::ForceMode::Impulse);
        }
    }

    const float hitPoints = FPSPlayerComponent ? FPSPlayerComponent->hitPoints : 100.0f;
    const WeaponBehavior* backup = behaviourAt(backupWeapon);
    if (deadDropped) {
        startSelect(0, false, false);
    } else if (totalWeapons != 0 || currentWeapon == 0 || currentWeapon == backupWeapon) {
        // The next-weapon cycling takes over when dropWeapon was set.
    } else if (backup && backup->haveWeapon && hitPoints > 1.0f) {
        startSelect(backupWeapon, false, false);
        currentWeapon = 1;
        WeaponPickup::weapongpickupNumber = 1;
    } else {
        startSelect(0, false, false);
    }
}
