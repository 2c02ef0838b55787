#pragma once
// A scripted target (a drug lord, an interrogator, a truck driver): any hit
// kills it. Its death counts like a kit character's, stops its body's walk,
// hides its marker and renames it "Killed" so it no longer counts as "Guards"
// for hits or escape triggers.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"
#include "game/kit/MissionHooks.h"

class GameplayScript;
class SceneManagetScript;

namespace eng {
class Rigidbody;
}

class LocalCharacterDamage : public KitScriptedTarget {
    TM_COMPONENT(LocalCharacterDamage, KitScriptedTarget)
public:
    // A scripted target has been killed in this mission.
    static inline bool isdead = false;

    eng::Ref<eng::GameObject> body;  // animator, path mover, child 0 its marker
    eng::Ref<GameplayScript> gamplayHandle;
    eng::Ref<SceneManagetScript> manager;

    void ApplyDamage(float damage, eng::Vec3 attackDir, eng::Vec3 attackerPos, eng::Transform* attacker,
                     bool isPlayer, bool isExplosion, eng::Rigidbody* hitBody = nullptr,
                     float bodyForce = 0.0f) override;
    void Die();
    bool dead() const { return dead_; }

    void awake() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<LocalCharacterDamage>& m);

private:
    void findLinks();
    bool dead_ = false;
};
