#pragma once
// The player's health readout. It also applies a health kit: while the
// mission's isHealing is set it adds 2 health per frame (copied to the
// player's hit points) until 100 with a full bar. It writes the mission HUD's
// health label ("97/100"), its bar (health / 100) and the bar's colour
// (green above half, red otherwise).
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class KitGameplay;
class FPSPlayer;

namespace eng {
class Text;
}

class HealthText : public eng::Behaviour {
    TM_COMPONENT(HealthText, eng::Behaviour)
public:
    HealthText();
    ~HealthText() override;

    float healthGui = 100.0f;
    float oldHealthGui = -512.0f;
    float healPerFrame = 2.0f;
    eng::Color textColor{1, 1, 1, 1};
    float horizontalOffset = 0.0425f;
    float verticalOffset = 0.075f;
    float fontScale = 0.032f;
    eng::Ref<eng::Text> guiTextComponent;  // this display's own label
    eng::Ref<KitGameplay> mygameplay;
    eng::Ref<FPSPlayer> FPSPlayerComponent;

    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    void show();
};
