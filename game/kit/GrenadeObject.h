#pragma once
// A thrown grenade from the object pool: it bounces with its body and blows
// up when its fuse (set by the weapon from the hold time) runs out.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "game/kit/Explosion.h"

class GrenadeObject : public eng::Behaviour {
    TM_COMPONENT(GrenadeObject, eng::Behaviour)
public:
    float fuseTimeAmt = 2.0f;  // seconds from the throw
    Explosion explosion;

    void onEnable() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    float thrownAt_ = 0.0f;
};
