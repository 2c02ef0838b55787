#pragma once
// A fired projectile from the object pool (bolt, arrow, knife): flies with
// its body, and on striking something deals its damage through the struck
// part's receiver and sticks there.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

class ArrowObject : public eng::Behaviour {
    TM_COMPONENT(ArrowObject, eng::Behaviour)
public:
    float damageAdd = 40.0f;     // base damage
    float damageAddAmt = 0.0f;   // added by the weapon (pull strength)
    float velFactor = 1.0f;      // share of the launch speed, scales the damage
    float visibleDelay = 0.0f;   // hidden this long after launch (it starts inside the camera)
    int objectPoolIndex = 0;
    float lifetime = 20.0f;
    eng::LayerMask hitMask{0xFFFFFFFBu};

    void InitializeProjectile();
    bool stuck() const { return stuck_; }

    void fixedUpdate() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<ArrowObject>& m);

private:
    void strike(eng::GameObject& struck, const eng::Vec3& point, const eng::Vec3& dir);
    void showRenderers(bool on);

    float launchTime_ = 0.0f;
    eng::Vec3 lastPos_{0, 0, 0};
    bool stuck_ = false;
    bool visible_ = true;
};
