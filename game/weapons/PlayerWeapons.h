#pragma once
// The player's weapon inventory, on the weapon holder (the node that carries
// every weapon model as a child and follows the camera): which models the
// player owns, the timed put-away and draw of a selection, cycling and direct
// selection, grenades and the off-hand throw, the rifle/backup toggle, the
// lowering when a mission ends, the bolt pause after each shot of a bolt
// rifle, and dropping weapons.
//
// Weapon index (weaponOrder): 0 empty hands, 1 the backup weapon, 2 to 7 the
// rifles 1 to 6 of the gun screen (rifle n at n + 1), then anything else.
#include "engine/core/Reflector.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"
#include "game/kit/MissionHooks.h"

#include <vector>

class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class KitInput;
class Ironsights;
class WeaponBehavior;

namespace eng {
class Animation;
class AudioSource;
}

class PlayerWeapons : public KitPlayerWeapons {
    TM_COMPONENT(PlayerWeapons, KitPlayerWeapons)
public:
    PlayerWeapons();
    ~PlayerWeapons() override;

    eng::Ref<eng::GameObject> playerObj;  // (S) the player body
    eng::Ref<KitInput> InputComponent;
    eng::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    eng::Ref<FPSPlayer> FPSPlayerComponent;
    eng::Ref<Ironsights> IronsightsComponent;
    eng::Ref<CameraControl> CameraControlComponent;
    eng::Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;
    eng::Ref<WeaponBehavior> GrenadeWeaponBehaviorComponent;
    eng::Ref<eng::Animation> CameraAnimationComponent;
    eng::Ref<eng::Animation> WeaponMeshAnimationComponent;
    eng::Ref<eng::Animation> WeaponObjAnimationComponent;
    eng::Ref<eng::Animation> CurWeaponObjAnimationComponent;

    int firstWeapon = 0;  // (S) selected before the first frame if owned
    int grenadeWeapon = 0;
    int currentGrenade = 0;
    std::vector<eng::Ref<WeaponBehavior>> weaponBehaviors;
    std::vector<eng::Ref<eng::GameObject>> grenadeOrder;  // (S) at least one
    eng::Ref<eng::GameObject> ammoGuiObjInstance;
    eng::Ref<eng::Transform> myTransform;
    eng::Ref<eng::Transform> mainCamTransform;
    eng::Color waterMuzzleFlashColor{0.4f, 0.6f, 0.7f, 1.0f};  // (S)
    eng::Color shadeColor{0.55f, 0.55f, 0.6f, 1.0f};           // (S)
    eng::Ref<eng::Transform> sunLightObj;                      // (S) found at start if not set

    float switchTime = 0.0f;
    float sprintSwitchTime = 0.0f;
    bool switching = false;
    bool sprintSwitching = false;
    bool displayingGrenade = false;
    float grenDisplayTime = 0.0f;
    bool dropWeapon = false;
    // Set by the first drop on death; survives scene loads until knifeAfterDie.
    static inline bool deadDropped = false;
    bool audioPaused = false;
    std::vector<eng::Ref<eng::AudioSource>> aSources;
    int prevWepToGrenIndex = 0;
    bool pullGrenadeState = false;
    bool grenadeThrownState = false;
    bool offhandThrowActive = false;
    int weaponval = 0;  // 1: the next toggle draws the backup weapon, 2: the primary
    int GunNo = 0;
    float reloadTime = 2.0f;  // (S) the bolt pause; the rifle fitting writes it

    // Puts the current weapon away and draws weaponOrder[index]. Start it as a
    // routine: startRoutine("SelectWeapon", SelectWeapon(i, false, false)).
    // Selections are not serialised; the last to finish decides.
    eng::Routine SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow);
    void StartSelectWeapon(int weapon) override;
    void UpdateTotalWeapons() override;
    void GiveAllWeaponsAndAmmo() override;
    void GunLoadOkClick();      // the briefing's start button: draws the chosen rifle
    void secondaryWeapon();     // the switch-weapon control: rifle <-> backup weapon
    void UnarmedCallOnComplete() override;
    void knifeAfterDie() override;
    void ReloadWeaponNull();    // after each shot with magazine grade 0 to 2
    void DropWeapon(int weapon) override;
    eng::Routine DisplayGrenadeSwitch();
    eng::Routine ReloadTime();  // the bolt pause

    // The behaviour of weaponOrder[index], or null.
    WeaponBehavior* behaviourAt(int index) const;

    void start() override;
    void update() override;
    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;
    // Run-time state scripts read: switching, sprintSwitching, dropWeapon, GunNo, weaponval.
    void reflectState(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<PlayerWeapons>& m);

private:
    void startSelect(int index, bool isOffhandThrow, bool endOffhandThrow);
    bool inputAllowed() const;
    void grenadeTypeChange();
    void offhandThrow();
    void dropTriggers();
    void cycleWeapons();
    void directSelection();
    void updateTimers();
    void holdEffectsSoundWhilePaused();
    void setSprintClip(eng::Animation* anim, const WeaponBehavior* weapon, bool toEnd, float speed, bool fade);
    float now() const;
    float sinceLevelLoad() const;

    eng::Ref<WeaponBehavior> backupBehaviour_;
};
