#pragma once
// The ammunition readout: the weapon writes the two counts (magazine and
// reserve); the display shows them on its own label and on the mission HUD's
// ammunition label as "5 / 20".
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class KitGameplay;

namespace eng {
class Text;
}

class AmmoText : public eng::Behaviour {
    TM_COMPONENT(AmmoText, eng::Behaviour)
public:
    AmmoText();
    ~AmmoText() override;

    int ammoGui = 0;    // in the magazine
    int ammoGui2 = 0;   // in reserve
    bool showMags = true;
    eng::Color textColor{1, 1, 1, 1};
    float horizontalOffset = 0.0425f;
    float verticalOffset = 0.075f;
    float horizontalOffsetAmt = 0.0425f;
    float verticalOffsetAmt = 0.075f;
    float fontScale = 0.032f;
    eng::Ref<eng::Text> guiTextComponent;
    eng::Ref<KitGameplay> mygameplay;

    // "magazine / reserve", or the magazine alone without showMags.
    std::string text() const;

    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    int oldAmmo_ = -512;
    int oldAmmo2_ = -512;
    bool oldShowMags_ = true;
};
