/*
 * Keeps its own health number, raises it while healing is on and copies it to the player's hit
 * points. update() compares that number with the last one drawn and calls show() when they differ,
 * which writes the labels and the bar. The bar's fill is also read back to decide when healing
 * ends.
 */
#include "game/kit/HealthText.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/MissionHooks.h"

#include <algorithm>

HealthText::HealthText() = default;
HealthText::~HealthText() = default;

void HealthText::start()
{
    if (!guiTextComponent) guiTextComponent = gameObject().getComponent<eng::Text>();
    if (!mygameplay) mygameplay = engine().findObjectOfType<KitGameplay>();
    if (!FPSPlayerComponent) FPSPlayerComponent = engine().findObjectOfType<FPSPlayer>();
    if (FPSPlayerComponent) healthGui = FPSPlayerComponent->hitPoints;
    show();
}

void HealthText::update()
{
    if (KitGameplay::isHealing) {
        healthGui += healPerFrame;
        // The fill is what show() last wrote, so it lags the number by a frame. From 98, one frame
        // reaches 100 and fills the bar; the next sees it full, clamps 102 to 100 and stops.
        const eng::Image* bar = mygameplay ? mygameplay->healthImage() : nullptr;
        const bool barFull = !bar || bar->fillAmount >= 1.0f;
        if (healthGui >= 100.0f && barFull) {
            healthGui = 100.0f;
            KitGameplay::isHealing = false;
        }
        // The number can pass 100 before healing ends, hence the cap; a dead player's hit points
        // are left alone.
        if (FPSPlayerComponent && !FPSPlayerComponent->dead) FPSPlayerComponent->hitPoints = std::min(healthGui, 100.0f);
    }
    if (healthGui != oldHealthGui) show();
}

void HealthText::show()
{
    oldHealthGui = healthGui;
    const float shown = std::max(healthGui, 0.0f);
    if (guiTextComponent) guiTextComponent->text = eng::FormatFloat(shown);
    if (!mygameplay) return;
    if (eng::Text* label = mygameplay->healthTextLabel()) label->text = eng::FormatFloat(shown) + "/100";
    if (eng::Image* bar = mygameplay->healthImage()) {
        bar->fillAmount = eng::Clamp01(shown / 100.0f);
        bar->color = shown > 50.0f ? eng::Colors::Green : eng::Colors::Red;
    }
}

void HealthText::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("healthGui", healthGui);
    r.field("healPerFrame", healPerFrame);
    r.field("textColor", textColor);
    r.field("horizontalOffset", horizontalOffset);
    r.field("verticalOffset", verticalOffset);
    r.field("fontScale", fontScale);
    r.field("guiTextComponent", guiTextComponent);
    r.field("mygameplay", mygameplay);
    r.field("FPSPlayerComponent", FPSPlayerComponent);
}
