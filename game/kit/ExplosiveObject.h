#pragma once
// A barrel or gas tank that blows up when shot enough, after a short delay
// (so a chain of barrels goes off one after another).
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "game/kit/Explosion.h"

class ExplosiveObject : public eng::Behaviour {
    TM_COMPONENT(ExplosiveObject, eng::Behaviour)
public:
    float hitPoints = 20.0f;
    float detonationDelay = 0.15f;
    Explosion explosion;

    void ApplyDamage(float damage);
    void Detonate();
    bool exploded() const { return exploded_; }

    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<ExplosiveObject>& m);

private:
    bool armed_ = false;
    bool exploded_ = false;
};
