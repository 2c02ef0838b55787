#pragma once
// The held breath on the HUD, while a realistic scope is up: the gauge under
// the lens (full, draining while held, red and refilling once emptied) and,
// on phones, the scope's hold-breath button of each touch layout. Hidden in
// the arcade marksmanship, unscoped, and once the mission has ended.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

#include <vector>

class ScopeSway;

namespace eng {
class Image;
class Text;
}

class BreathGauge : public eng::Behaviour {
    TM_COMPONENT(BreathGauge, eng::Behaviour)
public:
    BreathGauge();
    ~BreathGauge() override;

    eng::Ref<ScopeSway> sway;
    eng::Ref<eng::GameObject> gauge;   // shown while the breath can be held
    eng::Ref<eng::Image> fill;         // filled by the breath left
    eng::Ref<eng::Text> caption;       // "BREATH", "STEADY", "OUT OF BREATH"
    std::vector<eng::Ref<eng::GameObject>> holdButtons;  // one per touch layout
    eng::Color readyColor{0.55f, 0.8f, 0.95f, 1.0f};
    eng::Color heldColor{1.0f, 1.0f, 1.0f, 1.0f};
    eng::Color emptyColor{0.9f, 0.25f, 0.2f, 1.0f};

    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    bool shown_ = true;  // so the first update hides what must not show
};
