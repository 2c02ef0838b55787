#pragma once
// Arms the kit's edge-climb trigger when something enters this volume.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class BoxCollider;
class Collider;
}

class EdgeClimbTriggerActivate : public eng::Behaviour {
    TM_COMPONENT(EdgeClimbTriggerActivate, eng::Behaviour)
public:
    EdgeClimbTriggerActivate();
    ~EdgeClimbTriggerActivate() override;

    eng::Ref<eng::BoxCollider> triggerToActivate;

    void onTriggerEnter(eng::Collider& other) override;
    void reflect(eng::Reflector& r) override;
};
