#pragma once
// Keeps an object (a marker, a name plate) facing the main camera.
#include "engine/core/Component.h"

class lookAtScript : public eng::Behaviour {
    TM_COMPONENT(lookAtScript, eng::Behaviour)
public:
    void update() override;
};
