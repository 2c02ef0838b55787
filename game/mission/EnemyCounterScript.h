#pragma once
// Sits on a level's enemy layout: the number of kills that completes the level.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"

class EnemyCounterScript : public eng::Behaviour {
    TM_COMPONENT(EnemyCounterScript, eng::Behaviour)
public:
    int levelCount = 1;

    void reflect(eng::Reflector& r) override;
};
