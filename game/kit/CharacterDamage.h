#pragma once
// A character's health and death. The death step runs the game's scoring
// rules first (kills, forbidden kills, teammates, the win), then the kit's own
// handling: death sound, the fall, the body remover.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

#include <string>

class AI;
class KitGameplay;
class KitSceneManager;

namespace eng {
class Image;
class Rigidbody;
}

class CharacterDamage : public eng::Behaviour {
    TM_COMPONENT(CharacterDamage, eng::Behaviour)
public:
    CharacterDamage();
    ~CharacterDamage() override;

    float hitPoints = 100.0f;
    float initialHitPoints = 0.0f;  // taken from hitPoints before the first frame
    float sloMoDeathChance = 0.3f;  // chance of slow motion when the player kills
    float bulletTimeDuration = 1.2f;
    eng::AssetPath dieSound;
    eng::AssetPath painSound;
    float removeBody = 8.0f;        // seconds before the dead body is removed
    eng::Ref<eng::GameObject> deadReplacement;  // optional ragdoll template

    // Game links.
    eng::Ref<KitGameplay> gamplayHandle;
    eng::Ref<KitSceneManager> manager;
    eng::Ref<eng::Image> healthBar;  // fill: hit points / initial hit points
    eng::Ref<AI> AIComponent;

    bool dead() const { return dead_; }
    eng::Vec3 lastAttackDir() const { return lastAttackDir_; }

    void ApplyDamage(float damage, eng::Vec3 attackDir, eng::Vec3 attackerPos, eng::Transform* attacker,
                     bool isPlayer, bool isExplosion, eng::Rigidbody* hitBody = nullptr, float bodyForce = 0.0f);
    // The death step: the game's rules, then the kit's.
    void Die();
    // A hostage or forbidden death ends the mission with its cut-scene.
    void hostageKilled();
    // A credited headshot cancels the slow-motion death of this hit.
    void headSloMocancel();

    void awake() override;
    void start() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<CharacterDamage>& m);

private:
    void gameDeathRules();
    void kitDeath();
    void countedKill();
    void showWarning(const std::string& text) const;
    void setFailText(const std::string& text) const;
    void freezeScene() const;
    void hideCrosshair() const;
    void lowerPlayerWeapon() const;
    void findGameLinks();

    bool dead_ = false;
    bool killedByPlayer_ = false;
    eng::Vec3 lastAttackDir_{0, 0, 1};
    float lastBodyForce_ = 0.0f;
};
