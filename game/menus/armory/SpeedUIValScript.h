#pragma once
// On a rifle's display object of the gun selection screen: showing the rifle
// shows its name and its stat bars.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Text;
}

class SpeedUIValScript : public eng::Behaviour {
    TM_COMPONENT(SpeedUIValScript, eng::Behaviour)
public:
    SpeedUIValScript();
    ~SpeedUIValScript() override;

    float accuracy = 0.0f, damage = 0.0f, range = 0.0f, handling = 0.0f;  // 0 to 1
    int defaultcolorcal = 0;
    std::string GunNames;
    eng::Ref<eng::Text> gunText;

    void onEnable() override;
    void reflect(eng::Reflector& r) override;
};
