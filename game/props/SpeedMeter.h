#pragma once
// A vehicle speedometer: a label and a needle driven by the stored speed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class Text;
}

class SpeedMeter : public eng::Behaviour {
    TM_COMPONENT(SpeedMeter, eng::Behaviour)
public:
    SpeedMeter();
    ~SpeedMeter() override;

    float BusSpeed = 0.0f;      // run-time
    float maxSpeed = 100.0f;
    float maxAngle = -160.0f;
    float finalAngle = 0.0f;    // run-time
    eng::Ref<eng::Text> busSpeedText;
    eng::Ref<eng::Transform> needle;

    void update() override;
    void reflect(eng::Reflector& r) override;
};
