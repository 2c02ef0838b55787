#pragma once
// What the kit and the weapons need from the game's own classes above them,
// as four small component bases those classes derive from:
//
//   GameplayScript       : public KitGameplay        (game/mission)
//   SceneManagetScript   : public KitSceneManager    (game/mission)
//   PlayerWeapons        : public KitPlayerWeapons   (game/weapons)
//   LocalCharacterDamage : public KitScriptedTarget  (game/mission)
//
// The kit finds them as the first component of the base type in the scene
// (or through its authored references), calls the hooks below and reads and
// writes the fields declared here. The fields live in the bases so there is
// exactly one copy of each: the derived classes use them as their own and must
// not declare members of the same names. The bases reflect their fields, so a
// derived reflect() starts with Base::reflect(r).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

#include <string>
#include <vector>

class KitWeapon;

namespace eng {
class Text;
class Image;
class Rigidbody;
class Transform;
}

// The running mission: shared mission state and its outcome hooks.
class KitGameplay : public eng::Behaviour {
    TM_COMPONENT(KitGameplay, eng::Behaviour)
public:
    // Mission state shared by the whole game (reset by GameplayScript's activation).
    static inline int count = 0;         // counted kills
    static inline int enemycount = 0;    // kills required
    static inline int FailCount = 0;     // teammates alive (TACTICAL)
    static inline bool isgameover = false;
    static inline bool isGameComplete = false;
    static inline bool isGameStarted = false;
    static inline bool isDie = false;    // a counted kill just happened
    static inline bool isHealing = false;  // HealthText is applying a health kit

    // Failure dialog: its second child carries the label with the failure reason.
    eng::Ref<eng::GameObject> GameFailDialog;

    // Outcomes and HUD counters.
    virtual void ShowGameComplete() = 0;
    virtual void ShowGameOver() = 0;
    virtual void GameOverForHostage() = 0;
    virtual void aliveTextFunc() = 0;
    virtual void aliveTextPlayer() = 0;
    virtual void DamageIncrease() = 0;

    // Hit feedback from the player's weapon: a counted head shot, or any other
    // hit on a head or flesh collider.
    virtual void headShotcall() {}
    virtual void BodyShotcall() {}

    // HUD labels written by the kit's HealthText and AmmoText (GameplayScript's
    // healthText, healtImage and ammoText). Null when the scene has none.
    virtual eng::Text* healthTextLabel() const { return nullptr; }
    virtual eng::Image* healthImage() const { return nullptr; }
    virtual eng::Text* ammoTextLabel() const { return nullptr; }

    static void registerMethods(eng::MethodTable<KitGameplay>& m);
    void reflect(eng::Reflector& r) override;
};

// The mission set-up and alerts.
class KitSceneManager : public eng::Behaviour {
    TM_COMPONENT(KitSceneManager, eng::Behaviour)
public:
    static inline float TimeStart = 0.0f;     // RESCUE clock, seconds
    static inline bool playerDieAny = false;  // a RESCUE level failed by a kill

    int mission = 1;  // campaign mission 1..4; 1 in event levels
    int levelNo = 0;  // level index within the mission
    std::vector<eng::Ref<eng::GameObject>> LevelEnemies;  // entries may be empty
    std::vector<eng::Ref<eng::GameObject>> LevelPlayers;  // teammates (TACTICAL)
    // Installed scope grade 0 to 3, written by the rifle fitting (game/weapons/
    // RifleFitting) and read by the weapon's ready sequence. Run-time only.
    int scopeNo = 0;
    // The level's wind in world metres per second, set by the level build;
    // it carries flying bullets (game/weapons/BulletFlights). Run-time only.
    eng::Vec3 wind{0, 0, 0};

    // Alerts raised when an enemy hears the player's shot.
    virtual void ListionrangeEvnt() = 0;
    virtual void ListionrangeMission() = 0;
    // Whether the running level is an event level (LevelSelectionScript.isevnt).
    virtual bool isEventLevel() const = 0;

    static void registerMethods(eng::MethodTable<KitSceneManager>& m);
    void reflect(eng::Reflector& r) override;
    // scopeNo and wind, for scripts.
    void reflectState(eng::Reflector& r) override;
};

// The player's weapon inventory.
class KitPlayerWeapons : public eng::Behaviour {
    TM_COMPONENT(KitPlayerWeapons, eng::Behaviour)
public:
    // Weapon objects by index: 0 empty hands, 1 backup weapon, 2.. rifles.
    std::vector<eng::Ref<eng::GameObject>> weaponOrder;
    int currentWeapon = 0;
    int backupWeapon = 1;
    int totalWeapons = 0;
    int maxWeapons = 2;

    virtual void UnarmedCallOnComplete() = 0;  // lower to empty hands
    virtual void knifeAfterDie() = 0;          // restore the loadout after a restart
    virtual void GiveAllWeaponsAndAmmo() = 0;
    virtual void DropWeapon(int weapon) = 0;
    virtual void UpdateTotalWeapons() = 0;
    // Starts the selection routine SelectWeapon(weapon, false, false).
    virtual void StartSelectWeapon(int weapon) = 0;

    // The weapon component at an index of weaponOrder, or null.
    KitWeapon* weaponAt(int index) const;

    void reflect(eng::Reflector& r) override;
};

// A mission's scripted target (a drug lord, an interrogator, a truck driver):
// the weapon's hit reaches it through this, on objects named "Guards".
class KitScriptedTarget : public eng::Behaviour {
    TM_COMPONENT(KitScriptedTarget, eng::Behaviour)
public:
    virtual void ApplyDamage(float damage, eng::Vec3 attackDir, eng::Vec3 attackerPos, eng::Transform* attacker,
                             bool isPlayer, bool isExplosion, eng::Rigidbody* hitBody = nullptr,
                             float bodyForce = 0.0f) = 0;
};
