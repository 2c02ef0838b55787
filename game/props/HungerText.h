#pragma once
// Display settings of the kit's hunger readout; nothing in the game reads or
// drives them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace eng {
class Text;
}

class HungerText : public eng::Behaviour {
    TM_COMPONENT(HungerText, eng::Behaviour)
public:
    HungerText();
    ~HungerText() override;

    float hungerGui = 0.0f;
    float oldHungerGui = -512.0f;
    eng::Color textColor{1, 1, 1, 1};
    float horizontalOffset = 0.0425f;
    float verticalOffset = 0.075f;
    float fontScale = 0.032f;
    eng::Ref<eng::Text> guiTextComponent;
    float oldWidth = 0.0f;

    void reflect(eng::Reflector& r) override;
};
