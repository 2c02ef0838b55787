/*
 * Hands the kit's component classes to the type registry the caller passes in, one add<T>() call
 * per class, grouped into bases, player parts, characters and effects. The function keeps no state
 * of its own. Several of the bases are abstract, so an object of such a type exists only as part
 * of a derived class. A new component class needs both its header above and a line here to be
 * registered by this call.
 */
#include "game/kit/KitTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/kit/AI.h"
#include "game/kit/AmmoText.h"
#include "game/kit/AppleFall.h"
#include "game/kit/ArrowObject.h"
#include "game/kit/BreakableObject.h"
#include "game/kit/CameraControl.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/DebugMenu.h"
#include "game/kit/ExplosiveObject.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/GrenadeObject.h"
#include "game/kit/GunSway.h"
#include "game/kit/HealthText.h"
#include "game/kit/HorizontalBob.h"
#include "game/kit/Ironsights.h"
#include "game/kit/KitInput.h"
#include "game/kit/KitWeapon.h"
#include "game/kit/LevelLoadFade.h"
#include "game/kit/HitZones.h"
#include "game/kit/LocationDamage.h"
#include "game/kit/MineExplosion.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/NPCAttack.h"
#include "game/kit/ObjectPool.h"
#include "game/kit/PathMover.h"
#include "game/kit/RemoveBody.h"
#include "game/kit/ShellEjection.h"
#include "game/kit/ScopeSway.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/kit/VisibleBody.h"
#include "game/kit/WaveManager.h"
#include "game/kit/WaypointGroup.h"
#include "game/kit/WeaponEffects.h"
#include "game/kit/WeaponPickup.h"
#include "game/kit/WeaponPivot.h"

void registerKitTypes(eng::TypeRegistry& types)
{
    // Bases of the game's own classes.
    types.add<KitGameplay>();
    types.add<KitSceneManager>();
    types.add<KitPlayerWeapons>();
    // KitWeapon is abstract because CheckForReload() is pure virtual, so this entry stands for a
    // base and the weapon on an object is a derived class.
    types.add<KitWeapon>();
    types.add<KitInput>();
    types.add<KitScriptedTarget>();

    // The player.
    types.add<FPSPlayer>();
    types.add<FPSRigidBodyWalker>();
    types.add<SmoothMouseLook>();
    types.add<CameraControl>();
    types.add<ScopeSway>();
    types.add<Ironsights>();
    types.add<WeaponPivot>();
    types.add<GunSway>();
    types.add<HorizontalBob>();
    types.add<VisibleBody>();
    types.add<AmmoText>();
    types.add<HealthText>();
    types.add<LevelLoadFade>();
    types.add<DebugMenu>();

    // Characters.
    types.add<AI>();
    types.add<NPCAttack>();
    types.add<CharacterDamage>();
    // LocationDamage derives from eng::Component directly, where NPCAttack, for example, is an
    // eng::Behaviour.
    types.add<LocationDamage>();
    types.add<HitZones>();
    types.add<RemoveBody>();
    types.add<WaypointGroup>();
    types.add<PathMover>();
    types.add<WaveManager>();

    // Effects, projectiles, props and pick-ups.
    types.add<WeaponEffects>();
    // PoolEntry has no line of its own: its values are reached as elements of objRegistry through
    // ObjectPool::reflect().
    types.add<ObjectPool>();
    types.add<ShellEjection>();
    types.add<ArrowObject>();
    types.add<GrenadeObject>();
    types.add<BreakableObject>();
    types.add<ExplosiveObject>();
    types.add<MineExplosion>();
    types.add<AppleFall>();
    types.add<WeaponPickup>();
}
