#pragma once
// A mine: goes off when something walks into its trigger or when it is shot.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "game/kit/Explosion.h"

namespace eng {
class Collider;
}

class MineExplosion : public eng::Behaviour {
    TM_COMPONENT(MineExplosion, eng::Behaviour)
public:
    Explosion explosion;

    void ApplyDamage(float damage);
    bool exploded() const { return exploded_; }

    void onTriggerEnter(eng::Collider& other) override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<MineExplosion>& m);

private:
    void detonate();
    bool exploded_ = false;
};
